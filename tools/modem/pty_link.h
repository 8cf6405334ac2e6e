#pragma once
// A pseudo-terminal in raw mode whose slave is reachable under a chosen path:
// we keep the master, the link is what a program opens as its serial port.
// The link goes again when this object does (if it still points at our slave).
//
// The link does not name the slave (/dev/pts/N) but this process's handle on
// it (/proc/PID/fd/FD, a path-only descriptor that does not count as an
// opener): killed outright, the process leaves a link to nothing, never one
// to a pseudo-terminal that another program has taken since.
#include <optional>
#include <string>

namespace pivdor::modem {

class PtyLink {
 public:
  // Nothing, and `error` set, when the terminal or the link cannot be made.
  // An existing symbolic link at `link_path` is replaced; any other file there
  // is left alone and refused.
  static std::optional<PtyLink> create(const std::string& link_path, std::string& error);

  PtyLink(PtyLink&& other) noexcept;
  PtyLink& operator=(PtyLink&&) = delete;
  ~PtyLink();

  int master() const { return master_; }  // non-blocking
  const std::string& slaveName() const { return slave_; }
  const std::string& linkPath() const { return link_; }

 private:
  PtyLink(int master, int handle, std::string slave, std::string link, std::string target);

  int master_ = -1;
  int handle_ = -1;  // O_PATH on the slave
  std::string target_;
  std::string slave_;
  std::string link_;
};

}  // namespace pivdor::modem
