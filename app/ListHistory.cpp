#include "app/ListHistory.h"

#include "doclist/DocumentList.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QUndoCommand>

namespace app {

namespace {

// Enough for any session's hand work; each step holds two lists.
constexpr int UndoLimit = 100;

class ListChange : public QUndoCommand {
public:
    ListChange(ListHistory& history, const QString& text, ListHistory::State before,
               ListHistory::State after)
        : QUndoCommand(text), history_(history), before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { history_.restore(before_); }
    void redo() override {
        // The change was made before the step was pushed.
        if (firstRedo_) {
            firstRedo_ = false;
            return;
        }
        history_.restore(after_);
    }

private:
    ListHistory& history_;
    ListHistory::State before_;
    ListHistory::State after_;
    bool firstRedo_ = true;
};

} // namespace

ListHistory::ListHistory(doclist::DocumentList& list, QAbstractItemView& view)
    : list_(list), view_(view) {
    stack_.setUndoLimit(UndoLimit);
}

ListHistory::Step::Step(ListHistory& history, QString text)
    : history_(history), text_(std::move(text)), before_(history.current()) {
    ++history_.openSteps_;
}

ListHistory::Step::~Step() {
    --history_.openSteps_;
    history_.keep(text_, before_);
}

ListHistory::State ListHistory::current() const {
    const QItemSelectionModel* selection = view_.selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    return {list_.Snapshot(), rows.isEmpty() ? -1 : rows.front().row()};
}

void ListHistory::keep(const QString& text, const State& before) {
    if (openSteps_ > 0)
        return;
    State after = current();
    if (after.paths == before.paths)
        return;
    stack_.push(new ListChange(*this, text, before, std::move(after)));
}

void ListHistory::restore(const State& state) {
    list_.ReplaceDocuments(state.paths);
    if (state.selectedRow < 0 || state.selectedRow >= list_.DocumentCount())
        return;
    const QModelIndex selected = list_.index(state.selectedRow);
    view_.setCurrentIndex(selected);
    view_.scrollTo(selected);
}

void ListHistory::undo() {
    if (openSteps_ == 0)
        stack_.undo();
}

void ListHistory::redo() {
    if (openSteps_ == 0)
        stack_.redo();
}

} // namespace app
