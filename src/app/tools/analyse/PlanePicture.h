// The Eigen page's picture: the complex plane with each eigenvalue as a
// point and the Gershgorin discs of the matrix, axes labelled, zoomed to fit
// everything; Copy Image and Save Image (PNG or SVG).
#pragma once

#include "analysis/report/Report.h"

#include <QWidget>

class QPainter;

namespace tessarin {

class TPlaneView : public QWidget {
    Q_OBJECT
public:
    explicit TPlaneView(QWidget* Parent);

    void SetPicture(const TPlanePicture& Picture);
    // Draws the picture into Area (for the screen, an image or an SVG file).
    void Draw(QPainter& Painter, const QRectF& Area) const;
    // The picture as an image of the view's size.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TPlanePicture FPicture;
};

// The view with its Copy Image and Save Image buttons.
class TPlanePanel : public QWidget {
    Q_OBJECT
public:
    explicit TPlanePanel(QWidget* Parent);
    void SetPicture(const TPlanePicture& Picture) { FView->SetPicture(Picture); }
    TPlaneView* View() const { return FView; }

private:
    void SaveImage();

    TPlaneView* FView;
    QString FFileName;
};

} // namespace tessarin
