#include "app/tools/analyse/ResultSection.h"

#include "app/bridge/MessageForms.h"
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
#include <memory>

namespace tessarin {

namespace {

// Columns right-aligned to a common width, one row per line; each cell
// abbreviated to MaxChars. Names, if any, go before the rows ("x₁ =" beside
// a single column).
QString Aligned(const TFractionMatrix& M, size_t MaxChars, const std::vector<std::string>& Names) {
    std::vector<std::vector<std::string>> Rows(size_t(M.Rows));
    for (int r = 0; r < M.Rows; ++r) {
        if (size_t(r) < Names.size())
            Rows[size_t(r)].push_back(Names[size_t(r)] + (M.Cols == 1 ? " =" : ""));
        for (int c = 0; c < M.Cols; ++c)
            Rows[size_t(r)].push_back(Abbreviated(M.At(r, c), MaxChars));
    }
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
    // Tables in columns of a fixed width; sentences wrapped to the window.
    if (!Item.Prose) FBody->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FBody->setTextFormat(Qt::PlainText);
    FBody->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FBody->setWordWrap(Item.Prose);
    Layout->addWidget(FBody);

    // Long numbers in long text lines, and matrix cells, are abbreviated here;
    // the whole goes to the full view, which lays out only what is on screen.
    // The whole texts are made only when a button asks for them.
    bool Cut = false;
    QString Shown = ShortLines(Item.Text, 120, Cut);
    FFull = Item.Text;
    if (Item.Matrix) {
        const auto M = std::make_shared<const TFractionMatrix>(*Item.Matrix);
        Cut = Cut || std::any_of(M->Cells.begin(), M->Cells.end(), [](const std::string& Cell) {
                  return Cell.size() > ShortCellChars;
              });
        if (!Shown.isEmpty()) Shown += QLatin1Char('\n');
        Shown += Aligned(*M, ShortCellChars, Item.RowNames);
        FPlain = TLazyText::WhenAsked([M] { return PlainText(*M); });
        FLatex = TLazyText::WhenAsked([M] { return LatexText(*M); });
        FLatexTooLarge = !LatexFits(*M);
        FFull = TLazyText::WhenAsked([Text = Item.Text, M] {
            return Text.empty() ? PlainText(*M) : Text + "\n" + PlainText(*M);
        });
    }
    if (!Item.Copy.Empty()) FPlain = Item.Copy;
    if (FPlain.Empty()) FPlain = Item.Text;
    if (!Item.Latex.Empty()) {
        FLatex = Item.Latex;
        FLatexTooLarge = false; // a form of its own, made to fit
    }
    FMarkdown = Item.Markdown;
    if (!Item.Full.Empty()) {
        FFull = Item.Full;
        Cut = true;
    }
    FBody->setText(Shown);
    FBody->setAccessibleName(title());
    // Uncut, the whole is as short as what is shown.
    FBody->setAccessibleDescription(!Item.Description.empty()
                                        ? QString::fromStdString(Item.Description)
                                        : (Cut ? FBody->text() : FullText()));

    auto* Buttons = new QHBoxLayout;
    auto Button = [&](const QString& Caption, const QString& Suffix) {
        auto* B = new QPushButton(Caption, this);
        B->setObjectName(Name + Suffix);
        Buttons->addWidget(B);
        return B;
    };
    if (!FPlain.Blank())
        connect(Button(QStringLiteral("Copy"), QStringLiteral("Copy")), &QPushButton::clicked, this,
                [this] { ToClipboard(FPlain); });
    if (!FLatex.Empty())
        connect(Button(QStringLiteral("Copy LaTeX"), QStringLiteral("CopyLatex")),
                &QPushButton::clicked, this, [this] {
                    if (FLatexTooLarge)
                        TMessageForms().ShowMessage(LatexTooLargeMessage);
                    else
                        ToClipboard(FLatex);
                });
    if (!FMarkdown.Empty())
        connect(Button(QStringLiteral("Copy Markdown"), QStringLiteral("CopyMarkdown")),
                &QPushButton::clicked, this, [this] { ToClipboard(FMarkdown); });
    if (Cut)
        connect(Button(QStringLiteral("Show in full"), QStringLiteral("Full")),
                &QPushButton::clicked, this,
                [this] { (new TFullTextView(title(), FullText(), this))->show(); });
    Buttons->addStretch();
    Layout->addLayout(Buttons);
}

void TResultSection::ToClipboard(const TLazyText& Text) {
    const QString Whole = Made(Text);
    QApplication::clipboard()->setText(Whole);
}

QString TResultSection::Made(const TLazyText& Text) {
    // A worked solution's forms take a moment to make.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString Whole = QString::fromStdString(Text.Text());
    QApplication::restoreOverrideCursor();
    return Whole;
}

QString TResultSection::Text() const {
    return FBody->text();
}

QString TResultSection::FullText() const {
    return Made(FFull);
}

} // namespace tessarin
