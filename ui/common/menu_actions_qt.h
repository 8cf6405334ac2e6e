#pragma once
// A window's menu items under the window's own names for them: each is added
// with its caption and shortcut, remembered (for the render that enables and
// checks them, and for tests), and handed to one function of the window when
// chosen.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <functional>
#include <map>
#include <utility>

namespace pivdor {

template <typename Item>
class MenuActions {
 public:
  using Chosen = std::function<void(Item)>;

  // `context` is the window: the items' connections end with it.
  MenuActions(QObject& context, Chosen chosen) : context_(context), chosen_(std::move(chosen)) {}

  // The caption's "&" marks its mnemonic; an empty `key` is no shortcut.
  QAction* add(QMenu& menu, Item item, const char* caption, const QKeySequence& key = {}) {
    QAction* action = menu.addAction(QString::fromLatin1(caption));
    if (!key.isEmpty()) action->setShortcut(key);
    remember(item, action);
    return action;
  }

  // An item made elsewhere: a menu-bar item without a menu.
  void remember(Item item, QAction* action) {
    actions_[item] = action;
    QObject::connect(action, &QAction::triggered, &context_,
                     [chosen = chosen_, item] { chosen(item); });
  }

  QAction* at(Item item) const { return actions_.at(item); }
  auto begin() const { return actions_.begin(); }
  auto end() const { return actions_.end(); }

 private:
  QObject& context_;
  Chosen chosen_;
  std::map<Item, QAction*> actions_;
};

}  // namespace pivdor
