// The Tessarin help file: its text format, its reader and its rendering.
//
// A help file is UTF-8 text made of topics. Lines starting with "@" are
// directives, lines starting with ";" are comments; everything else is the
// text of the topic above it:
//
//   @title Tessarin Help            the title of the help window
//   @book Getting started           topics below it form this contents book
//   @topic start First steps        a topic: its id (one word) and its title
//   @keywords grid; cell, editing   index entries of the topic, ";"-separated
//
// Topic text: paragraphs are separated by blank lines; "== Heading" is a
// heading; "- item" is a list item; a line indented by four spaces or a tab
// is an example shown as typed; `text` is shown in a fixed font (keys,
// captions, typed text); [[id]] and [[id|words]] link to another topic.
// Unknown directives and text before the first topic are ignored, so an
// older reader can show a newer file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessarin {

struct THelpTopic {
    QString Id;
    QString Title;
    QString Book; // the contents book it belongs to; empty at the top level
    QStringList Keywords;
    QStringList Lines; // the raw text lines, markup unresolved
};

struct THelpFile {
    QString Title;
    QList<THelpTopic> Topics; // in file order, which is the contents order
};

// One line of the index: a keyword and the topic it leads to.
struct THelpIndexEntry {
    QString Keyword;
    QString TopicId;
    QString TopicTitle;
};

// A topic found by the full-text search and how often the words occur in it.
struct THelpSearchHit {
    QString TopicId;
    QString TopicTitle;
    int Count = 0;
};

// Reads help text. Raises EHelpError("... is not a Tessarin help file.") when
// the text holds no topic; never fails otherwise. FileName only words the message.
//   ParseHelpFile("@topic a A\nHello", "X.HLP") -> one topic "a" titled "A", Lines {"Hello"}
//   ParseHelpFile("just text", "X.HLP")         -> raises "X.HLP is not a Tessarin help file."
THelpFile ParseHelpFile(const QString& Text, const QString& FileName);

// The topic with this id, or nullptr. The first one wins if an id repeats.
const THelpTopic* FindTopic(const THelpFile& File, const QString& Id);

// Every keyword of every topic, sorted without regard to case; a keyword
// shared by several topics gives one entry per topic.
QList<THelpIndexEntry> BuildIndex(const THelpFile& File);

// The topic as an HTML document for a text browser. Links become
// <a href="#id">; a link to an unknown topic is shown as plain words.
// All text is escaped, so the file cannot inject markup.
//   TopicToHtml(file, topic with Lines {"Press `Tab`."}) contains "Press <code>Tab</code>."
QString TopicToHtml(const THelpFile& File, const THelpTopic& Topic);

// The ids that [[...]] links in the topic's text refer to, in order.
QStringList LinkTargets(const THelpTopic& Topic);

// The words of a search query: split at blanks, empty ones dropped.
//   SearchWords("  inverse   matrix ") -> {"inverse", "matrix"}
QStringList SearchWords(const QString& Query);

// The topic's title and text as a reader sees them: no backquotes, and each
// link as its words or as the title of the topic it names.
//   Lines {"See [[inv|the inverse]] and `Tab`."} -> "<title>\nSee the inverse and Tab."
QString TopicPlainText(const THelpFile& File, const THelpTopic& Topic);

// The full-text search: the topics whose plain text holds every word of
// Query, without regard to case, most occurrences first, then in file
// order. An empty query finds nothing.
QList<THelpSearchHit> SearchTopics(const THelpFile& File, const QString& Query);

} // namespace tessarin
