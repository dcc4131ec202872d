// A paint device that records what a QPainter draws as an enhanced metafile (EMF): shapes and
// lines as polygon and path records, text as text records in its font, pictures as bitmap records.
// One drawing code thus serves the screen, the printer and the file. The records are put together
// by libuemf.
#pragma once
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

class TEmfEngine;

class TEmfDevice : public QPaintDevice {
public:
    // A picture of `size` pixels at `dpi` dots per inch (its size in millimetres follows).
    explicit TEmfDevice(const QSize& size, int dpi = 96);
    ~TEmfDevice() override;
    TEmfDevice(const TEmfDevice&) = delete;
    TEmfDevice& operator=(const TEmfDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    QSize size() const { return size_; }
    int dpi() const { return dpi_; }
    // The file's bytes once the painter has ended; empty before that or when recording failed.
    QByteArray bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    int dpi_;
    std::unique_ptr<TEmfEngine> engine_;
};

// What a QPainter drawing on a picture of that size records, as the bytes of an EMF file.
template <typename Draw>
QByteArray RecordEmf(const QSize& size, Draw&& draw);

#include <QPainter>

template <typename Draw>
QByteArray RecordEmf(const QSize& size, Draw&& draw) {
    TEmfDevice device(size);
    QPainter p;
    if (!p.begin(&device))
        return {};
    draw(p);
    p.end();
    return device.bytes();
}
