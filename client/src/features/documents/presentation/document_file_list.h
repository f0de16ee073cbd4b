#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QString>
#include <functional>

#include "features/documents/domain/document.h"

class QMenu;

namespace vt {

// One file as a list shows it: the document, the folder's title when the
// list spans folders (empty otherwise), the linked invoice's pill text when
// the company holds that invoice (empty otherwise) and the row's height.
struct DocumentRow {
  BusinessDocument document;
  QString folderLabel;
  QString invoiceLabel;
  int height = 0;
};

// The rows of a documents list, in the order given.
class DocumentRows : public QAbstractListModel {
 public:
  enum Role { idRole = Qt::UserRole, folderRole, invoiceRole };

  using QAbstractListModel::QAbstractListModel;

  void setRows(QList<DocumentRow> rows);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const DocumentRow& rowAt(int row) const { return rows_[row]; }
  QList<DocumentRow>& rows() { return rows_; }
  int rowOf(const QString& documentId) const;

 private:
  QList<DocumentRow> rows_;
};

// A folder's files or the search results as one list view with a painted
// row per file: icon tile, name, size, time and uploader, the note on at
// most two lines, the folder and invoice pills, and the menu button. Its
// height follows its rows (it sits in a scrolling page), and the page
// scrolls to the current row as the keys move it.
//
// A click on a row, Enter or Return opens the file; a click on the menu
// button, a right click or the menu key shows the file's menu, which
// `menuOf` builds.
class DocumentFileList : public QListView {
 public:
  explicit DocumentFileList(QWidget* parent = nullptr);

  // The rows, and the word before an uploader's name in the active language.
  void setRows(QList<DocumentRow> rows, const QString& byWord);
  const DocumentRows& rows() const { return *model_; }

  void setOnOpen(std::function<void(const BusinessDocument&)> onOpen) { onOpen_ = std::move(onOpen); }
  void setMenuOf(std::function<QMenu*(const BusinessDocument&, QWidget* parent)> menuOf) {
    menuOf_ = std::move(menuOf);
  }

  // The menu button of a row, in the viewport's coordinates.
  QRect menuButtonRect(int row) const;
  // Shows the menu of a row under its menu button; the menu deletes itself
  // once closed.
  QMenu* showMenu(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void measure();

  class Look;
  DocumentRows* model_ = nullptr;
  Look* look_ = nullptr;
  std::function<void(const BusinessDocument&)> onOpen_;
  std::function<QMenu*(const BusinessDocument&, QWidget*)> menuOf_;
  int measuredWidth_ = -1;
  int pressedRow_ = -1;
  int hoveredButton_ = -1;
};

}  // namespace vt
