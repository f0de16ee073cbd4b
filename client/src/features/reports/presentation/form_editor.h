#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "features/reports/domain/statement_form.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class FormField;
class ProviderContainer;

// The dialog that lays out a statement form: its name, its rows (type,
// caption, and for a line its source, sign and factor, for a subtotal the
// rows above it it adds), moved, deleted and added. A factor that does not
// read (parseFactor) is said so under its field, keeps its text and holds
// Save back. Save stores it for the signed-in user's firm and closes; a
// failed save says why and keeps the dialog and its edits. Close drops the
// edits.
class FormEditor : public QDialog {
 public:
  FormEditor(ProviderContainer& container, QString base, StatementForm form, QStringList keys,
             QWidget* parent = nullptr);

  const QList<FormRow>& rows() const { return rows_; }
  void setRows(QList<FormRow> rows);
  // What Save would store.
  StatementForm edited() const;

 private:
  void rebuild();
  void updateSave();
  void saveForm();
  // Whether every line's factor field reads.
  bool factorsRead() const;

  ProviderContainer& container_;
  QString base_;
  StatementForm form_;
  QStringList keys_;
  QList<FormRow> rows_;
  // The text of each row's factor field, in step with rows_: a refused one
  // stays as typed.
  QStringList factorTexts_;
  FormField* name_ = nullptr;
  QPushButton* save_ = nullptr;
  QLabel* message_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};

// Opens the editor (objectName "formEditor") and returns it.
FormEditor* showFormEditor(QWidget* context, ProviderContainer& container, const QString& base,
                           const StatementForm& form, const QStringList& keys);

}  // namespace vt
