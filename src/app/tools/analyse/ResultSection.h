// One answer of the Analyse window: a titled box with its text or matrix,
// Copy (and Copy LaTeX for a matrix) and, where fractions are too long to
// read, "Show in full", which opens the whole text in a view of its own.
#pragma once

#include "analysis/report/Report.h"

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace tessarin {

class TResultSection : public QGroupBox {
    Q_OBJECT
public:
    // Cells longer than this are abbreviated; "Show in full" shows them whole.
    static constexpr size_t ShortCellChars = 24;
    // What Copy LaTeX says instead for a matrix that pdflatex cannot hold
    // whole (see MaxLatexDisplayBytes).
    static constexpr const char* LatexTooLargeMessage =
        "This matrix is too large for LaTeX: pdflatex cannot hold it whole. Copy gives it as "
        "exact text.";

    TResultSection(const TReportItem& Item, QWidget* Parent);

    // What the box shows.
    QString Text() const;
    // The text "Show in full" shows, made now.
    QString FullText() const;

private:
    // Text made (a moment's work for a worked solution's forms) as a QString.
    [[nodiscard]] static QString Made(const TLazyText& Text);
    static void ToClipboard(const TLazyText& Text);

    QLabel* FBody;
    TLazyText FPlain;
    TLazyText FLatex;
    TLazyText FMarkdown;
    TLazyText FFull;
    bool FLatexTooLarge = false;
};

} // namespace tessarin
