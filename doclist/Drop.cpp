#include "doclist/Drop.h"

#include "doclist/DocumentList.h"

#include <QMimeData>
#include <QUrl>

namespace doclist {

bool ListView1_OLEDragOver(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

void ListView1_OLEDragDrop(const QMimeData&, DocumentList&, platform::Services&,
                           frame::ErrorReporter&) {}

} // namespace doclist
