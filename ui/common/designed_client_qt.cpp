/*
 * Gives a main window the designed font and an empty central widget, with a variant that pins the
 * width.
 */
#include "ui/common/designed_client_qt.h"

#include <QLayout>
#include <QMainWindow>

#include "ui/common/font_face_qt.h"

namespace pivdor {

QWidget* AddDesignedClient(QMainWindow& window) {
  window.setFont(DesignedFace());
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  return client;
}

QWidget* AddFixedDesignedClient(QMainWindow& window, int width) {
  QWidget* client = AddDesignedClient(window);
  client->setFixedWidth(width);
  // Holds the window at its layout's size hint, so it follows the client and cannot be dragged
  // larger.
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  return client;
}

}  // namespace pivdor
