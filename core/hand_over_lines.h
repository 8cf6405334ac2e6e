#pragma once
// The running copy's side of a hand-over connection: bytes as they arrive,
// cut into request lines. A line that is no request, or more bytes than a
// request can have without a line end, ends the connection.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/hand_over.h"

namespace pivdor {

// A request is one short line; a dial number is cut far below this.
inline constexpr std::size_t kMaxHandOverLine = 4096;

class HandOverLines {
 public:
  // The requests completed by `bytes`, in order. Once broken, nothing more.
  std::vector<HandOver> feed(std::string_view bytes);
  bool broken() const { return broken_; }

 private:
  std::string pending_;  // a line begun, without its line end yet
  bool broken_ = false;
};

}  // namespace pivdor
