#pragma once

// A clipboard that lives inside this process: enough for a run without a window, and it needs
// no display or GUI application.

#include "platform/PlatformServices.h"

#include <memory>
#include <QMimeData>

namespace platform {

class MemoryClipboard : public Clipboard {
public:
    bool hasFormat(const QString& mimeType) override {
        return data_ != nullptr && data_->hasFormat(mimeType);
    }
    const QMimeData* mimeData() override { return data_.get(); }
    void setMimeData(QMimeData* data) override {
        if (data != data_.get())
            data_.reset(data);
    }
    void clear() override { data_.reset(); }

private:
    std::unique_ptr<QMimeData> data_;
};

} // namespace platform
