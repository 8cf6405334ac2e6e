#pragma once
// Keys a window takes before its focused control, whichever that is: each
// becomes a window-wide shortcut that hands the window's own name for it to
// `pressed`.
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace pivdor {

template <typename Key, typename Pressed>
void AddWindowKeys(QWidget& window, std::initializer_list<std::pair<int, Key>> keys,
                   Pressed pressed) {
  for (const auto& [qtKey, key] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(qtKey), &window);
    QObject::connect(shortcut, &QShortcut::activated, &window, [pressed, k = key] { pressed(k); });
  }
}

}  // namespace pivdor
