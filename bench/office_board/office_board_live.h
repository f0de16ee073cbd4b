#pragma once

#include <QListView>
#include <QString>
#include <memory>

#include "features/firm/domain/closing_board.h"
#include "platform/state/state.h"

// The two sides of the office board's live benchmark.

namespace vt::bench {

// A container over the local backend whose firm has the records' companies
// and lists; the closings are stored in its closings repository, whose
// stream the page hears.
std::unique_ptr<ProviderContainer> liveContainer(const ClosingBoardInput& in, const QString& preferences);

// The plain list: the board's rows from the same lists, one line each, in
// a list view.
QListView* plainList(ProviderContainer& container);

}  // namespace vt::bench
