#pragma once

// What a package points at outside itself.

#include <QByteArray>

namespace engine::opc {

// A copy of `package` for a program that would load what it links to (images, objects, frames,
// templates, subdocuments outside the package, included files): those links are dropped, so it
// shows an empty frame or the text kept in place. Hyperlinks stay, since following one is the
// reader's choice. Bytes that are no package come back as they are.
QByteArray withoutOutsideLoads(const QByteArray& package);

} // namespace engine::opc
