#pragma once
#include <string>

namespace pivdor {

class Help {
 public:
  virtual ~Help() = default;
  // Opens the help file at the topic found by `keyword`; a missing file is
  // reported by the help window itself.
  virtual void showTopic(const std::string& keyword) = 0;
};

}  // namespace pivdor
