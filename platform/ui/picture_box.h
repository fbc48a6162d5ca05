// PictureBox: a picture held as the bytes it is stored as, shown scaled, read by content (a
// bitmap and a JPEG both show). While editable, its context menu loads a file, pastes, cuts
// and clears; copy and save work always. A picture taken in is encoded once in the box's
// format ("BMP", "JPG"); stored bytes that are shown and saved again stay exactly as they were.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QString>

namespace kp::ui {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The format new pictures are encoded in.
    void setFormat(const QByteArray& format) { format_ = format; }
    QByteArray format() const { return format_; }
    // The caption shown while there is no picture.
    void setEmptyText(const QString& text);
    // The file dialog's filter of "load".
    void setLoadFilter(const QString& filter) { filter_ = filter; }

    void setEditable(bool on) { editable_ = on; }
    bool isEditable() const { return editable_; }

    // The stored bytes (empty: no picture).
    QByteArray data() const { return data_; }
    void setData(const QByteArray& bytes);
    // Takes an image in (encoded in the box's format); refused while not editable.
    bool setImage(const QImage& image);
    bool loadFile(const QString& path);
    void clearPicture();
    QImage image() const { return image_; }

Q_SIGNALS:
    void changed();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void redraw();
    QByteArray data_;
    QImage image_;
    QByteArray format_ = "BMP";
    QString emptyText_;
    QString filter_;
    bool editable_ = false;
};

} // namespace kp::ui
