#pragma once
// The settings panel's widgets: built once at the twip positions of the
// layout, they forward the user's events to SetupPanelModel and repaint from
// it. No rule lives here.
#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "ui/setup/setup_layout.h"
#include "ui/setup/setup_panel_model.h"

class QLabel;
class QComboBox;
class QLineEdit;
class QCheckBox;
class QRadioButton;
class QPushButton;
class QStyle;

namespace pivdor {

struct SetupWindowHooks {
  // Puts the window into the topmost band (on every activation).
  std::function<void(QWidget*)> makeTopMost;
  // The device a port number (1-4) means, shown as the port list's tool tip.
  std::function<std::string(int port)> portDevice;
};

class SetupWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SetupWindow(SetupPanelModel& model, SetupWindowHooks hooks = {},
                       QWidget* parent = nullptr);
  ~SetupWindow() override;

  // Activates the panel and shows it modally; returns once OK or Cancel
  // has hidden it. The caller centres the window first.
  void showModal();

  // For the keypad window's placement and for tests.
  QWidget* control(SetupField field) const;
  QLabel* groupCaption(SetupGroup group) const;
  QLabel* listLabel(int list) const { return listLabels_.at(list); }
  QLabel* cardCover() const { return cardCover_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override {}

 private:
  QRect rect(const TwipRect& box, QSize hint) const;
  void build();
  void buildGroup(const GroupLayout& layout, int index);
  void connectControl(const ControlLayout& layout, QWidget* widget);
  void setTabOrder();
  void refresh();
  void refreshPortTips();
  void applySelection();

  SetupPanelModel& model_;
  SetupWindowHooks hooks_;
  double dpi_ = 96;
  std::vector<QWidget*> groups_;
  std::map<SetupGroup, QLabel*> captions_;
  std::array<QComboBox*, kListCount> lists_{};
  QStyle* listStyle_ = nullptr;  // shared by the lists, owned by the window
  std::array<QLineEdit*, kTextBoxCount> texts_{};
  std::array<QCheckBox*, kCheckBoxCount> checks_{};
  std::array<QRadioButton*, kLocalOptionCount> options_{};
  std::array<QPushButton*, 3> buttons_{};
  std::array<QLabel*, kListCount> listLabels_{};
  std::array<bool, kListCount> listLabelGrey_{};
  QLabel* cardCover_ = nullptr;
  std::map<QObject*, SetupField> fieldOf_;
  SetupField shownFocus_;
  bool refreshing_ = false;
};

}  // namespace pivdor
