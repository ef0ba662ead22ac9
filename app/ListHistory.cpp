/*
 * Records each change of the document list as a step holding the list and its selected row before
 * and after, and moves between those states on undo and redo. A Step object takes the state when
 * it is built and hands it to keep when it is destroyed. Nested Steps only raise and lower
 * openSteps_, so only the outermost one records anything. keep drops whatever could be redone,
 * appends the new step and trims the oldest steps. undo and redo move done_ and put back the saved
 * list and selection.
 */
#include "app/ListHistory.h"

#include "doclist/DocumentList.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace app {

namespace {

// Enough for any session's hand work.
constexpr std::size_t MaximumSteps = 100;
// A million paths kept, some 24 MB: a list of 100,000 keeps its last ten steps.
constexpr qsizetype MaximumPathsKept = 1'000'000;

} // namespace

ListHistory::ListHistory(doclist::DocumentList& list, QAbstractItemView& view)
    : list_(list), view_(view) {}

ListHistory::Step::Step(ListHistory& history, QString text)
    : history_(history), text_(std::move(text)), before_(history.current()) {
    ++history_.openSteps_;
}

ListHistory::Step::~Step() {
    // The count is lowered before keep, so the outermost Step, whose count reaches zero here,
    // records its step; an inner Step still sees the outer one open, and keep does nothing.
    --history_.openSteps_;
    history_.keep(text_, before_);
}

ListHistory::State ListHistory::current() const {
    const QItemSelectionModel* selection = view_.selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    // Only the first selected row is kept; with no selection model or no selected row the state
    // holds -1.
    return {list_.Snapshot(), rows.isEmpty() ? -1 : rows.front().row()};
}

void ListHistory::keep(const QString& text, const State& before) {
    if (openSteps_ > 0)
        return;
    State after = current();
    // Only the paths are compared, so a change of selection alone makes no step.
    if (after.paths == before.paths)
        return;
    // With 5 steps and done_ at 3, steps 3 and 4 are erased, the new step becomes index 3, and
    // done_ ends at 4.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back({text, before, std::move(after)});
    dropOldSteps();
    done_ = steps_.size();
    emit changed();
}

void ListHistory::dropOldSteps() {
    // Each step's list is shared with the next step's, so a step holds about one list.
    qsizetype kept = 0;
    for (const Change& step : steps_)
        kept += step.before.paths.size();
    // Only the before lists are counted. At least one step always stays, even if its list alone
    // holds more than the limit.
    while (steps_.size() > 1 && (steps_.size() > MaximumSteps || kept > MaximumPathsKept)) {
        kept -= steps_.front().before.paths.size();
        steps_.pop_front();
    }
}

void ListHistory::undo() {
    if (openSteps_ > 0 || !canUndo())
        return;
    --done_;
    // With done_ at 2, it drops to 1 and steps_[1].before is put back.
    restore(steps_[done_].before);
    emit changed();
}

void ListHistory::redo() {
    if (openSteps_ > 0 || !canRedo())
        return;
    restore(steps_[done_].after);
    ++done_;
    emit changed();
}

QString ListHistory::undoText() const {
    return canUndo() ? steps_[done_ - 1].text : QString();
}

QString ListHistory::redoText() const {
    return canRedo() ? steps_[done_].text : QString();
}

void ListHistory::restore(const State& state) {
    list_.ReplaceDocuments(state.paths);
    // A row outside the restored list leaves the selection as the list replacement left it.
    if (state.selectedRow < 0 || state.selectedRow >= list_.DocumentCount())
        return;
    const QModelIndex selected = list_.index(state.selectedRow);
    view_.selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    view_.scrollTo(selected);
}

} // namespace app
