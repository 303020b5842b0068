#include "app/tools/analyse/ResultSection.h"

#include "app/tools/analyse/FullTextView.h"
#include "text/AlignedColumns.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarin {

namespace {

// Columns right-aligned to a common width, one row per line; each cell
// abbreviated to MaxChars.
QString Aligned(const TFractionMatrix& M, size_t MaxChars) {
    std::vector<std::vector<std::string>> Rows(size_t(M.Rows));
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c)
            Rows[size_t(r)].push_back(Abbreviated(M.At(r, c), MaxChars));
    QStringList Lines;
    for (const std::string& Line : AlignedColumns(Rows))
        Lines << QString::fromStdString(Line);
    return Lines.join(QLatin1Char('\n'));
}

// A text whose long lines have their long numbers abbreviated, each on its
// own (a line is many numbers and words, never one fraction), and whether
// any was.
QString ShortLines(const std::string& Text, size_t MaxChars, bool& Cut) {
    QStringList Lines;
    for (const QString& Line : QString::fromStdString(Text).split(QLatin1Char('\n'))) {
        if (size_t(Line.size()) > MaxChars)
            Lines << QString::fromStdString(
                AbbreviatedNumbers(Line.toStdString(), TResultSection::ShortCellChars, &Cut));
        else
            Lines << Line;
    }
    return Lines.join(QLatin1Char('\n'));
}

} // namespace

TResultSection::TResultSection(const TReportItem& Item, QWidget* Parent)
    : QGroupBox(QString::fromStdString(Item.Title), Parent) {
    const QString Name = QString::fromStdString(Item.Name);
    setObjectName(Name);
    auto* Layout = new QVBoxLayout(this);
    FBody = new QLabel(this);
    FBody->setObjectName(Name + QStringLiteral("Text"));
    FBody->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FBody->setTextFormat(Qt::PlainText);
    FBody->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FBody->setWordWrap(false);
    Layout->addWidget(FBody);

    // Long numbers in long text lines, and matrix cells, are abbreviated here;
    // the whole goes to the full view, which lays out only what is on screen.
    bool Cut = false;
    QString Shown = ShortLines(Item.Text, 120, Cut);
    FFull = QString::fromStdString(Item.Text);
    if (Item.Matrix) {
        const TFractionMatrix& M = *Item.Matrix;
        Cut = Cut || std::any_of(M.Cells.begin(), M.Cells.end(), [](const std::string& Cell) {
                  return Cell.size() > ShortCellChars;
              });
        if (!Shown.isEmpty()) Shown += QLatin1Char('\n');
        Shown += Aligned(M, ShortCellChars);
        if (!FFull.isEmpty()) FFull += QLatin1Char('\n');
        FFull += QString::fromStdString(PlainText(M));
        FPlain = QString::fromStdString(PlainText(M));
        FLatex = QString::fromStdString(LatexText(M));
    }
    if (!Item.Copy.empty()) FPlain = QString::fromStdString(Item.Copy);
    if (FPlain.isEmpty()) FPlain = QString::fromStdString(Item.Text);
    if (!Item.Latex.empty()) FLatex = QString::fromStdString(Item.Latex);
    const QString Markdown = QString::fromStdString(Item.Markdown);
    if (!Item.Full.empty()) {
        FFull = QString::fromStdString(Item.Full);
        Cut = true;
    }
    FBody->setText(Shown);
    FBody->setAccessibleName(title());
    FBody->setAccessibleDescription(!Item.Description.empty()
                                        ? QString::fromStdString(Item.Description)
                                        : (Cut ? FBody->text() : FFull));

    auto* Buttons = new QHBoxLayout;
    auto Button = [&](const QString& Caption, const QString& Suffix) {
        auto* B = new QPushButton(Caption, this);
        B->setObjectName(Name + Suffix);
        Buttons->addWidget(B);
        return B;
    };
    if (!FPlain.trimmed().isEmpty())
        connect(Button(QStringLiteral("Copy"), QStringLiteral("Copy")), &QPushButton::clicked, this,
                [this] { QApplication::clipboard()->setText(FPlain); });
    if (!FLatex.isEmpty())
        connect(Button(QStringLiteral("Copy LaTeX"), QStringLiteral("CopyLatex")),
                &QPushButton::clicked, this,
                [this] { QApplication::clipboard()->setText(FLatex); });
    if (!Markdown.isEmpty())
        connect(Button(QStringLiteral("Copy Markdown"), QStringLiteral("CopyMarkdown")),
                &QPushButton::clicked, this,
                [Markdown] { QApplication::clipboard()->setText(Markdown); });
    if (Cut)
        connect(Button(QStringLiteral("Show in full"), QStringLiteral("Full")),
                &QPushButton::clicked, this,
                [this] { (new TFullTextView(title(), FFull, this))->show(); });
    Buttons->addStretch();
    Layout->addLayout(Buttons);
}

QString TResultSection::Text() const {
    return FBody->text();
}

QString TResultSection::FullText() const {
    return FFull;
}

} // namespace tessarin
