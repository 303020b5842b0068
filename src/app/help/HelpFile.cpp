/*
 * Parses help text once into a THelpFile and derives everything else from that value on demand:
 * index, HTML, plain text and search hits are worked out afresh on each call. ParseHelpFile keeps
 * topic lines raw, so each reader of a topic resolves the markup itself, and LinkPattern is the
 * one definition of a link they share. Links are resolved through FindTopic, which is why the
 * rendering functions take the whole file beside the topic. SearchTopics counts words in the
 * output of TopicPlainText, so a link is found by what it displays.
 */
#include "app/help/HelpFile.h"

#include "app/help/HelpError.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessarin {

namespace {

// The directive word at the start of a line and the rest after one blank.
struct TDirective {
    QString Name;
    QString Rest;
};

// The caller has checked that Line starts with "@", which is dropped here. In "@title My Help" the
// blank is at 6, so the name is the 5 characters from 1, "title", and the rest is "My Help".
// Without a blank the rest is empty.
TDirective SplitDirective(const QString& Line) {
    const qsizetype Space = Line.indexOf(QLatin1Char(' '));
    if (Space < 0) return {Line.mid(1), QString()};
    return {Line.mid(1, Space - 1), Line.mid(Space + 1).trimmed()};
}

// Rest must be trimmed and not empty. "start First steps" gives the id "start" and the title
// "First steps"; a lone "start" serves as both.
THelpTopic NewTopic(const QString& Rest, const QString& Book) {
    THelpTopic Topic;
    const qsizetype Space = Rest.indexOf(QLatin1Char(' '));
    Topic.Id = Space < 0 ? Rest : Rest.left(Space);
    Topic.Title = Space < 0 ? Rest : Rest.mid(Space + 1).trimmed();
    Topic.Book = Book;
    return Topic;
}

// Only ";" separates, so "grid; ; cell, editing" gives "grid" and "cell, editing"; blank parts are
// dropped.
QStringList SplitKeywords(const QString& Rest) {
    QStringList Keywords;
    for (const QString& Part : Rest.split(QLatin1Char(';'))) {
        const QString Keyword = Part.trimmed();
        if (!Keyword.isEmpty()) Keywords.append(Keyword);
    }
    return Keywords;
}

// Group 1 is the id, at least one character long, so "[[]]" is no link and stays plain text. Group
// 2 holds the words after "|" and is not captured in "[[inv]]". The pattern is compiled once, on
// the first call.
const QRegularExpression& LinkPattern() {
    static const QRegularExpression Pattern(QStringLiteral(R"(\[\[([^\]|]+)(?:\|([^\]]*))?\]\])"));
    return Pattern;
}

// Escapes the text and turns `code` and [[links]] into HTML.
QString InlineToHtml(const THelpFile& File, const QString& Text) {
    QString Html;
    // End of the last link handled; the text between links goes through Plain.
    qsizetype Done = 0;
    auto Match = LinkPattern().globalMatch(Text);
    auto Plain = [&](const QString& Part) {
        // Backticks pair up within one line; a lone one stays as typed.
        const QStringList Pieces = Part.split(QLatin1Char('`'));
        for (qsizetype I = 0; I < Pieces.size(); ++I) {
            // Odd pieces follow an opening backquote. "a `b` c" splits into three, so piece 1 is
            // code; "a `b" splits into two, so piece 1 is the last, was never closed and gets its
            // backquote back.
            const bool Code = I % 2 == 1 && I + 1 < Pieces.size();
            const QString Escaped = Pieces[I].toHtmlEscaped();
            if (Code)
                Html += QStringLiteral("<code>") + Escaped + QStringLiteral("</code>");
            else
                Html += (I % 2 == 1 ? QStringLiteral("`") : QString()) + Escaped;
        }
    };
    while (Match.hasNext()) {
        const auto M = Match.next();
        Plain(Text.mid(Done, M.capturedStart() - Done));
        const QString Id = M.captured(1).trimmed();
        const THelpTopic* Target = FindTopic(File, Id);
        // The link's own words win, then the target's title, then the bare id.
        const QString Words =
            M.captured(2).isEmpty() ? (Target ? Target->Title : Id) : M.captured(2);
        // Both arguments go into one arg() call, so a "%2" inside the id is not taken for a
        // placeholder.
        if (Target)
            Html += QStringLiteral("<a href=\"#%1\">%2</a>")
                        .arg(Id.toHtmlEscaped(), Words.toHtmlEscaped());
        else
            Html += Words.toHtmlEscaped();
        Done = M.capturedEnd();
    }
    Plain(Text.mid(Done));
    return Html;
}

bool IsExample(const QString& Line) {
    return Line.startsWith(QLatin1Char('\t')) || Line.startsWith(QStringLiteral("    "));
}

} // namespace

THelpFile ParseHelpFile(const QString& Text, const QString& FileName) {
    THelpFile File;
    QString Book;
    THelpTopic* Current = nullptr;
    QString Normalised = Text;
    // Pairs go first: replacing a lone "\r" before them would turn each "\r\n" into two line ends,
    // and the extra blank line would split paragraphs.
    Normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& Line : Normalised.split(QLatin1Char('\n'))) {
        if (Line.startsWith(QLatin1Char(';'))) continue;
        if (Line.startsWith(QLatin1Char('@'))) {
            const TDirective D = SplitDirective(Line);
            if (D.Name == QLatin1String("title")) {
                File.Title = D.Rest;
            } else if (D.Name == QLatin1String("book")) {
                // Copied into each topic that follows. A bare "@book" empties it, which puts later
                // topics back at the top level.
                Book = D.Rest;
            } else if (D.Name == QLatin1String("topic") && !D.Rest.isEmpty()) {
                File.Topics.append(NewTopic(D.Rest, Book));
                // Appending may move the list's elements, so the pointer is taken anew after every
                // append.
                Current = &File.Topics.last();
            } else if (D.Name == QLatin1String("keywords") && Current) {
                // Several keyword lines of one topic add up; those before the first topic are
                // dropped.
                Current->Keywords += SplitKeywords(D.Rest);
            }
            continue;
        }
        if (Current) Current->Lines.append(Line);
    }
    // A parsed file thus has at least one topic, which THelpWindow::SetFile relies on when it
    // takes the first.
    if (File.Topics.isEmpty())
        throw EHelpError(FileName.toStdString() + " is not a Tessarin help file.");
    return File;
}

// The result points into File, so it holds only while File lives and its topic list is unchanged.
const THelpTopic* FindTopic(const THelpFile& File, const QString& Id) {
    for (const THelpTopic& Topic : File.Topics)
        if (Topic.Id == Id) return &Topic;
    return nullptr;
}

QList<THelpIndexEntry> BuildIndex(const THelpFile& File) {
    QList<THelpIndexEntry> Index;
    for (const THelpTopic& Topic : File.Topics)
        for (const QString& Keyword : Topic.Keywords)
            Index.append({Keyword, Topic.Id, Topic.Title});
    // Sorting brings equal keywords together, where FillIndex looks for them; being stable, it
    // leaves them in file order.
    std::stable_sort(Index.begin(), Index.end(), [](const auto& A, const auto& B) {
        return A.Keyword.compare(B.Keyword, Qt::CaseInsensitive) < 0;
    });
    return Index;
}

QString TopicToHtml(const THelpFile& File, const THelpTopic& Topic) {
    QString Html = QStringLiteral("<html><body><h2>%1</h2>\n").arg(Topic.Title.toHtmlEscaped());
    // Open block: "p" for a paragraph, "ul" for a list, "pre" for examples.
    QString Open;
    // Moves from the open block to another, so at most one is open. From "p" to "ul" it writes
    // "</p>" and "<ul>"; the same name writes nothing, which keeps successive items in one list,
    // and an empty name only closes.
    auto Switch = [&](const QString& Block) {
        if (Open == Block) return;
        if (!Open.isEmpty()) Html += QStringLiteral("</%1>\n").arg(Open);
        if (!Block.isEmpty()) Html += QStringLiteral("<%1>").arg(Block);
        Open = Block;
    };
    for (const QString& Line : Topic.Lines) {
        // Tested before the blank line, so a line of four spaces stays inside the example instead
        // of ending it.
        if (IsExample(Line)) {
            Switch(QStringLiteral("pre"));
            // Only the marking indent goes: a line indented by six spaces keeps two. Links and
            // backquotes are left unresolved here.
            Html += Line.mid(Line.startsWith(QLatin1Char('\t')) ? 1 : 4).toHtmlEscaped() +
                    QLatin1Char('\n');
        } else if (Line.trimmed().isEmpty()) {
            Switch(QString());
        } else if (Line.startsWith(QStringLiteral("== "))) {
            Switch(QString());
            Html += QStringLiteral("<h3>%1</h3>\n").arg(InlineToHtml(File, Line.mid(3).trimmed()));
        } else if (Line.startsWith(QStringLiteral("- "))) {
            Switch(QStringLiteral("ul"));
            // The item is closed at once, as no later line may follow; a continuation line takes
            // the five characters of "</li>" off again.
            Html += QStringLiteral("<li>%1</li>").arg(InlineToHtml(File, Line.mid(2).trimmed()));
        } else if (Open == QLatin1String("ul")) {
            // A continuation line belongs to the list item above it.
            Html.chop(5);
            Html += QLatin1Char(' ') + InlineToHtml(File, Line.trimmed()) + QStringLiteral("</li>");
        } else {
            // The line break inside a paragraph becomes one blank; a new paragraph starts without
            // it.
            if (Open == QLatin1String("p")) Html += QLatin1Char(' ');
            Switch(QStringLiteral("p"));
            Html += InlineToHtml(File, Line.trimmed());
        }
    }
    // Closes the block still open when the topic does not end in a blank line.
    Switch(QString());
    Html += QStringLiteral("</body></html>\n");
    return Html;
}

// Ids are returned whether or not such a topic exists, and repeats are kept.
QStringList LinkTargets(const THelpTopic& Topic) {
    QStringList Targets;
    for (const QString& Line : Topic.Lines) {
        auto Match = LinkPattern().globalMatch(Line);
        while (Match.hasNext())
            Targets.append(Match.next().captured(1).trimmed());
    }
    return Targets;
}

QStringList SearchWords(const QString& Query) {
    static const QRegularExpression Blanks(QStringLiteral("\\s+"));
    return Query.split(Blanks, Qt::SkipEmptyParts);
}

QString TopicPlainText(const THelpFile& File, const THelpTopic& Topic) {
    QString Text = Topic.Title;
    for (const QString& Line : Topic.Lines) {
        Text += QLatin1Char('\n');
        // A link reads as its words, or as the title of the topic it names.
        qsizetype From = 0;
        auto Links = LinkPattern().globalMatch(Line);
        while (Links.hasNext()) {
            const QRegularExpressionMatch Link = Links.next();
            Text += Line.mid(From, Link.capturedStart() - From);
            const THelpTopic* Target = FindTopic(File, Link.captured(1).trimmed());
            Text += Link.hasCaptured(2) ? Link.captured(2)
                    : Target            ? Target->Title
                                        : Link.captured(1);
            From = Link.capturedEnd();
        }
        Text += Line.mid(From);
    }
    // Done last, so backquotes in the titles and words put in for links go too.
    Text.remove(QLatin1Char('`'));
    return Text;
}

QList<THelpSearchHit> SearchTopics(const THelpFile& File, const QString& Query) {
    const QStringList Words = SearchWords(Query);
    QList<THelpSearchHit> Hits;
    // Without this, All would stay true for every topic and a blank query would find the whole
    // file.
    if (Words.isEmpty()) return Hits;
    for (const THelpTopic& Topic : File.Topics) {
        const QString Text = TopicPlainText(File, Topic);
        int Count = 0;
        bool All = true;
        for (const QString& Word : Words) {
            // Occurrences inside longer words count too. For "matrix inverse", 3 and 2 occurrences
            // give a Count of 5, while a topic with 9 and 0 is left out.
            const qsizetype Found = Text.count(Word, Qt::CaseInsensitive);
            All = All && Found > 0;
            Count += static_cast<int>(Found);
        }
        if (All) Hits.append({Topic.Id, Topic.Title, Count});
    }
    std::stable_sort(Hits.begin(), Hits.end(),
                     [](const auto& A, const auto& B) { return A.Count > B.Count; });
    return Hits;
}

} // namespace tessarin
