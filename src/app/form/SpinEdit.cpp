#include "app/form/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

namespace tessarin {

namespace {

// "12" -> 12, " -3 " -> -3; anything else -> Fallback.
int ReadInteger(const QString& Text, int Fallback) {
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok, 10);
    return Ok ? Value : Fallback;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* Parent) : QSpinBox(Parent) {
    setRange(1, 1);
    setValue(1);
    setFocusPolicy(Qt::StrongFocus);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TSpinEdit::Value() const {
    return ReadInteger(text(), minimum());
}

void TSpinEdit::SetValue(int AValue) {
    const int Clamped = std::clamp(AValue, minimum(), maximum());
    setValue(Clamped);
    // setValue leaves typed text alone when the stored value did not change.
    const QString Shown = textFromValue(Clamped);
    if (lineEdit()->text() != Shown) lineEdit()->setText(Shown);
}

void TSpinEdit::SetMaxValue(int AValue) {
    const QString Typed = lineEdit()->text();
    setMaximum(std::max(AValue, minimum()));
    if (lineEdit()->text() != Typed) lineEdit()->setText(Typed);
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

int TSpinEdit::valueFromText(const QString& Text) const {
    return ReadInteger(Text, minimum());
}

void TSpinEdit::focusOutEvent(QFocusEvent* Event) {
    // The base class would rewrite the text to the clamped value here, before
    // the focus-loss handler reads it. Let the line edit hide its cursor and
    // skip the rest.
    QCoreApplication::sendEvent(lineEdit(), Event);
    QWidget::focusOutEvent(Event); // NOLINT(bugprone-parent-virtual-call): on purpose, above
}

} // namespace tessarin
