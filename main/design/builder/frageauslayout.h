// "Frage bearbeiten" of the paper layout: the question builder opened on one question. With answers
// in the survey only texts can be changed (restriction level 1); saving or cancelling that question
// closes the builder again.
#pragma once
#include <QString>

class QWidget;
class TTableForm;

// Shows the builder on question `nr` of the survey in `tf` modally over `layout` (which gets the
// builder's message when input ends). Returns the numbers of the questions saved, each followed by
// ";" (empty when nothing was saved).
QString FrageAusLayoutBearbeiten(QWidget* layout, TTableForm& tf, int nr);
