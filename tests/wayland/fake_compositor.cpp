/*
 * Runs a libwayland server inside the test's Qt event loop: a notifier on the server's descriptor
 * dispatches client requests, and queued events are flushed after each change and before the loop
 * sleeps. One State, reached through the user data of the protocol objects, holds the toplevels,
 * the selection and the client objects to be told of changes. A client that binds late is sent
 * what already exists, and later changes go to the objects still listed. Requests are answered
 * while the Qt loop runs, so a client on the same thread has to keep that loop turning as it
 * waits.
 */
#include "tests/wayland/fake_compositor.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include <wayland-server.h>

#include "virtual-keyboard-unstable-v1-server-protocol.h"
#include "wlr-data-control-unstable-v1-server-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-server-protocol.h"

namespace pivdor::testing {
namespace {

constexpr std::uint32_t kShiftKey = 42;  // KEY_LEFTSHIFT
constexpr const char* kTextType = "text/plain;charset=utf-8";

// Called as a resource is destroyed, so that later events are not sent to a dead pointer. A
// resource that is not in the list changes nothing.
void Forget(std::vector<wl_resource*>& list, wl_resource* resource) {
  list.erase(std::remove(list.begin(), list.end(), resource), list.end());
}

// Fills the request slots that need no action. libwayland calls a slot by the request's number, so
// none may be left null, and Args has to match the request's arguments after the client and the
// resource: Nothing<wl_resource*> takes one object.
template <typename... Args>
void Nothing(wl_client*, wl_resource*, Args...) {}
// Destroying the resource also runs its destructor callback, if it has one, and there the State's
// lists drop it.
void DestroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

}  // namespace

// Protocol objects keep a raw pointer to this, so it has to outlive them; crash() destroys the
// clients while it is still alive.
struct FakeCompositor::State {
  FakeCompositor* self = nullptr;
  Offers offers;
  // Null when the socket could not be made and again after crash(); flush() and dispatch() then do
  // nothing.
  wl_display* display = nullptr;
  std::unique_ptr<QSocketNotifier> notifier;
  QMetaObject::Connection aboutToBlock;
  struct Toplevel {
    std::string appId;
    bool activated = false;
  };
  // A toplevel's number is its index here. Entries are not removed, so a number stays good.
  std::vector<Toplevel> toplevels;
  std::vector<wl_resource*> managers;  // toplevel lists
  struct Handle {
    wl_resource* resource;
    int toplevel;
  };
  // One entry for each pair of bound manager and toplevel: two clients and four toplevels make
  // eight handles.
  std::vector<Handle> handles;
  std::vector<wl_resource*> devices;  // data control
  std::string primary;
  bool hasPrimary = false;
  // Kept open, so that the reader sees neither data nor an end of file until crash() closes them.
  std::vector<int> heldFds;  // answers never sent
  struct Writer {
    int fd = -1;
    std::size_t left = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    // The notifier goes before its descriptor is closed, so it does not watch a closed one or a
    // number already used again.
    ~Writer() {
      notifier.reset();
      close(fd);
    }
  };
  std::vector<std::unique_ptr<Writer>> writers;
  bool shift = false;

  void flush() {
    if (display != nullptr) wl_display_flush_clients(display);
  }
  void dispatch() {
    if (display == nullptr) return;
    // A timeout of 0 handles what is ready and returns, so the Qt loop is not held up; the flush
    // sends the replies this queued.
    wl_event_loop_dispatch(wl_display_get_event_loop(display), 0);
    flush();
  }

  // Sends the full state each time, closed by "done", at which the client takes the group as one
  // change. An empty array means that the toplevel is not active.
  void sendToplevel(wl_resource* handle, const Toplevel& toplevel) {
    zwlr_foreign_toplevel_handle_v1_send_app_id(handle, toplevel.appId.c_str());
    wl_array states;
    wl_array_init(&states);
    if (toplevel.activated) {
      auto* state = static_cast<std::uint32_t*>(wl_array_add(&states, sizeof(std::uint32_t)));
      *state = ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    }
    zwlr_foreign_toplevel_handle_v1_send_state(handle, &states);
    wl_array_release(&states);
    zwlr_foreign_toplevel_handle_v1_send_done(handle);
  }
  void announce(wl_resource* manager, int index) {
    // One static table serves all handles, since its functions capture nothing and find the State
    // through the resource.
    static const struct zwlr_foreign_toplevel_handle_v1_interface kHandle {
      Nothing<>, Nothing<>, Nothing<>, Nothing<>,
          [](wl_client*, wl_resource* resource, wl_resource*) {
            auto* state = static_cast<State*>(wl_resource_get_user_data(resource));
            for (const Handle& h : state->handles) {
              if (h.resource == resource) {
                // The request is recorded and then granted at once, so a test sees both the wish
                // and the moved focus.
                state->self->activationRequests.push_back(h.toplevel);
                state->self->activate(h.toplevel);
              }
            }
          },
          Nothing<>, Nothing<wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t>,
          DestroyResource, Nothing<wl_resource*>, Nothing<>
    };
    // Id 0 lets the server choose the id, as this object is made by an event and not by a client's
    // request.
    wl_resource* handle = wl_resource_create(wl_resource_get_client(manager),
                                             &zwlr_foreign_toplevel_handle_v1_interface,
                                             wl_resource_get_version(manager), 0);
    // Runs when the client destroys the handle and also when its connection ends, so changed()
    // does not send to a dead handle.
    wl_resource_set_implementation(handle, &kHandle, this, [](wl_resource* resource) {
      auto* state = static_cast<State*>(wl_resource_get_user_data(resource));
      auto& handles = state->handles;
      handles.erase(std::remove_if(handles.begin(), handles.end(),
                                   [&](const Handle& h) { return h.resource == resource; }),
                    handles.end());
    });
    handles.push_back(Handle{handle, index});
    // This event introduces the handle to the client, so it has to come before the events sent on
    // the handle itself.
    zwlr_foreign_toplevel_manager_v1_send_toplevel(manager, handle);
    sendToplevel(handle, toplevels[static_cast<std::size_t>(index)]);
  }
  void changed(int index) {
    for (const Handle& h : handles) {
      if (h.toplevel == index) sendToplevel(h.resource, toplevels[static_cast<std::size_t>(index)]);
    }
  }

  // Makes a new offer for each device and each change. The order matters: the offer is introduced,
  // its text type is named, and then it becomes the primary selection. A null offer tells the
  // client that there is no selection.
  void offerPrimary(wl_resource* device) {
    if (!hasPrimary) {
      zwlr_data_control_device_v1_send_primary_selection(device, nullptr);
      return;
    }
    static const struct zwlr_data_control_offer_v1_interface kOffer {
      // The requested type is ignored, as one type is offered. The text is looked up when asked
      // for, so after "A" and then "B" are set, the offer made for "A" also answers "B".
      [](wl_client*, wl_resource* resource, const char*, std::int32_t fd) {
        static_cast<State*>(wl_resource_get_user_data(resource))->answerWith(fd);
      },
          DestroyResource
    };
    wl_resource* offer =
        wl_resource_create(wl_resource_get_client(device), &zwlr_data_control_offer_v1_interface,
                           wl_resource_get_version(device), 0);
    wl_resource_set_implementation(offer, &kOffer, this, nullptr);
    zwlr_data_control_device_v1_send_data_offer(device, offer);
    zwlr_data_control_offer_v1_send_offer(offer, kTextType);
    zwlr_data_control_device_v1_send_primary_selection(device, offer);
  }
  // Takes over the descriptor: it is closed here, held in heldFds or handed to a Writer.
  void answerWith(int fd) {
    switch (self->answer) {
      case Answer::Text:
        // One blocking write, for texts that fit the pipe's buffer.
        if (write(fd, primary.data(), primary.size()) < 0) {
          // the reader went away: nothing to tell it
        }
        // Closing gives the reader its end of file, which is how it knows that the text is
        // complete.
        close(fd);
        break;
      case Answer::Never:
        heldFds.push_back(fd);
        break;
      case Answer::TooLarge: {
        // More than any number with its line: written as the reader drains.
        auto writer = std::make_unique<Writer>();
        writer->fd = fd;
        // 1 MiB, sent as up to 256 chunks of 4096 bytes.
        writer->left = 1024 * 1024;
        // Non-blocking, so that a full pipe does not stop the event loop that the reader may need
        // as well.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        writer->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        Writer* w = writer.get();
        // The lambda holds a plain pointer, which stays good as the vector grows because each
        // Writer is allocated on its own.
        QObject::connect(w->notifier.get(), &QSocketNotifier::activated, w->notifier.get(), [w] {
          const std::string chunk(4096, '5');
          const ssize_t put = write(w->fd, chunk.data(), std::min(chunk.size(), w->left));
          if (put > 0) w->left -= static_cast<std::size_t>(put);
          // A writable pipe would signal again and again, so the notifier is switched off. The
          // Writer stays, as this runs inside its notifier's own signal; its descriptor is
          // therefore open until crash(), and the reader sees no end of file even after the last
          // byte.
          if (put < 0 || w->left == 0) w->notifier->setEnabled(false);
        });
        writers.push_back(std::move(writer));
        break;
      }
    }
  }

  void bindGlobals() {
    // Offered in every setup, because the data control and virtual keyboard requests name a seat.
    wl_global_create(display, &wl_seat_interface, 1, this,
                     [](wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
                       wl_resource* seat = wl_resource_create(client, &wl_seat_interface,
                                                              static_cast<int>(version), id);
                       // No requests of the seat's own are made by the client.
                       wl_resource_set_implementation(seat, nullptr, nullptr, nullptr);
                     });
    // A global that is not created is missing from the client's registry, which is how a test
    // leaves a protocol out.
    if (offers.toplevels) {
      wl_global_create(
          display, &zwlr_foreign_toplevel_manager_v1_interface, 3, this,
          [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
            static const struct zwlr_foreign_toplevel_manager_v1_interface kManager { Nothing<> };
            auto* state = static_cast<State*>(data);
            wl_resource* manager = wl_resource_create(
                client, &zwlr_foreign_toplevel_manager_v1_interface, static_cast<int>(version), id);
            wl_resource_set_implementation(manager, &kManager, state, [](wl_resource* resource) {
              Forget(static_cast<State*>(wl_resource_get_user_data(resource))->managers, resource);
            });
            state->managers.push_back(manager);
            // Toplevels added before this client came are announced now; addToplevel() announces
            // the later ones.
            for (int i = 0; i < static_cast<int>(state->toplevels.size()); ++i) {
              state->announce(manager, i);
            }
          });
    }
    if (offers.dataControl) {
      // Version 2, as the primary selection came into this protocol with it.
      wl_global_create(
          display, &zwlr_data_control_manager_v1_interface, 2, this,
          [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
            static const struct zwlr_data_control_device_v1_interface kDevice {
              Nothing<wl_resource*>, DestroyResource, Nothing<wl_resource*>
            };
            static const struct zwlr_data_control_manager_v1_interface kManager {
              Nothing<std::uint32_t>,
                  [](wl_client* c, wl_resource* manager, std::uint32_t deviceId, wl_resource*) {
                    auto* state = static_cast<State*>(wl_resource_get_user_data(manager));
                    wl_resource* device =
                        wl_resource_create(c, &zwlr_data_control_device_v1_interface,
                                           wl_resource_get_version(manager), deviceId);
                    wl_resource_set_implementation(device, &kDevice, state, [](wl_resource* r) {
                      Forget(static_cast<State*>(wl_resource_get_user_data(r))->devices, r);
                    });
                    state->devices.push_back(device);
                    // A new device is told the current selection at once, even one set before the
                    // client connected.
                    state->offerPrimary(device);
                  },
                  DestroyResource
            };
            wl_resource* manager = wl_resource_create(
                client, &zwlr_data_control_manager_v1_interface, static_cast<int>(version), id);
            // No destructor callback, since State lists the devices and not this manager.
            wl_resource_set_implementation(manager, &kManager, data, nullptr);
          });
    }
    if (offers.virtualKeyboard) {
      wl_global_create(
          display, &zwp_virtual_keyboard_manager_v1_interface, 1, this,
          [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
            static const struct zwp_virtual_keyboard_v1_interface kKeyboard {
              [](wl_client*, wl_resource*, std::uint32_t, std::int32_t fd, std::uint32_t) {
                // The keymap's descriptor is ours once received; unclosed, each keymap would leak
                // one.
                close(fd);
              },
                  [](wl_client*, wl_resource* resource, std::uint32_t, std::uint32_t key,
                     std::uint32_t pressed) {
                    auto* state = static_cast<State*>(wl_resource_get_user_data(resource));
                    // Shift changes the state and is not recorded itself, and releases of other
                    // keys are dropped. Shift down, 107 down, 107 up, Shift up thus records one
                    // key, {107, true}.
                    if (key == kShiftKey) {
                      state->shift = pressed != 0;
                    } else if (pressed != 0) {
                      const Key k{key, state->shift};
                      state->self->keys.push_back(k);
                      // Called after the key is recorded, with a copy, so the handler may change
                      // the selection or clear the list.
                      if (state->self->onKey) state->self->onKey(k);
                    }
                  },
                  Nothing<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>,
                  DestroyResource
            };
            static const struct zwp_virtual_keyboard_manager_v1_interface kManager {
              [](wl_client* c, wl_resource* manager, wl_resource*, std::uint32_t keyboardId) {
                wl_resource* keyboard =
                    wl_resource_create(c, &zwp_virtual_keyboard_v1_interface, 1, keyboardId);
                // The keyboard takes the State from its manager's user data, as the request
                // carries no pointer to it.
                wl_resource_set_implementation(keyboard, &kKeyboard,
                                               wl_resource_get_user_data(manager), nullptr);
              }
            };
            wl_resource* manager = wl_resource_create(
                client, &zwp_virtual_keyboard_manager_v1_interface, static_cast<int>(version), id);
            wl_resource_set_implementation(manager, &kManager, data, nullptr);
          });
    }
  }
};

FakeCompositor::FakeCompositor(Offers offers) : state_(std::make_unique<State>()) {
  state_->self = this;
  state_->offers = offers;
  // A reader that stops taking a selection closes its pipe under our writes.
  signal(SIGPIPE, SIG_IGN);
  // Without a directory there is no display, and listening() tells the test so.
  if (!runtime_.isValid()) return;
  // Set before the socket is added, because libwayland creates it in this directory. Both
  // variables hold for the whole process, so clients have to connect after this constructor.
  setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
  state_->display = wl_display_create();
  const char* name = wl_display_add_socket_auto(state_->display);
  if (name == nullptr) {
    wl_display_destroy(state_->display);
    state_->display = nullptr;
    return;
  }
  setenv("WAYLAND_DISPLAY", name, 1);
  state_->bindGlobals();
  // The server's event loop has one descriptor that turns readable when any of its sources is
  // ready, so one notifier covers the socket and all clients.
  state_->notifier = std::make_unique<QSocketNotifier>(
      wl_event_loop_get_fd(wl_display_get_event_loop(state_->display)), QSocketNotifier::Read);
  State* state = state_.get();
  QObject::connect(state_->notifier.get(), &QSocketNotifier::activated, state_->notifier.get(),
                   [state] { state->dispatch(); });
  // Sends events still queued before the loop sleeps, or a client could wait for them. This needs
  // the thread's event dispatcher, so the Qt application has to exist first.
  state_->aboutToBlock = QObject::connect(QAbstractEventDispatcher::instance(),
                                          &QAbstractEventDispatcher::aboutToBlock,
                                          state_->notifier.get(), [state] { state->flush(); });
}

FakeCompositor::~FakeCompositor() { crash(); }

bool FakeCompositor::listening() const { return state_->display != nullptr; }

// The first toplevel gets number 0. It starts inactive, even when no other is active.
int FakeCompositor::addToplevel(const std::string& appId) {
  state_->toplevels.push_back(State::Toplevel{appId, false});
  const int index = static_cast<int>(state_->toplevels.size()) - 1;
  for (wl_resource* manager : state_->managers) state_->announce(manager, index);
  state_->flush();
  return index;
}

// Takes a number from addToplevel() and does not check it. With 0 active, activate(3) reports 3 as
// active and then 0 as inactive, so clients briefly see two active. The first call has no old one
// (-1), and repeating a number just sends its state again.
void FakeCompositor::activate(int toplevel) {
  const int before = active_;
  active_ = toplevel;
  state_->toplevels[static_cast<std::size_t>(toplevel)].activated = true;
  state_->changed(toplevel);
  if (before >= 0 && before != toplevel) {
    state_->toplevels[static_cast<std::size_t>(before)].activated = false;
    state_->changed(before);
  }
  state_->flush();
}

// The text is kept for devices that come later. An empty text still counts as a selection: it is
// offered, and reading it gives no bytes.
void FakeCompositor::setPrimary(const std::string& text) {
  state_->primary = text;
  state_->hasPrimary = true;
  for (wl_resource* device : state_->devices) state_->offerPrimary(device);
  state_->flush();
}

// Also the destructor's clean-up, so a second call has to do nothing.
void FakeCompositor::crash() {
  if (state_->display == nullptr) return;
  QObject::disconnect(state_->aboutToBlock);
  // The notifier watches a descriptor that belongs to the display, so it goes first.
  state_->notifier.reset();
  state_->writers.clear();
  for (int fd : state_->heldFds) close(fd);
  state_->heldFds.clear();
  // wl_display_destroy() does not end the clients itself. Their resources' callbacks empty the
  // lists here, so a later activate() or setPrimary() changes the records and sends nothing.
  wl_display_destroy_clients(state_->display);
  wl_display_destroy(state_->display);
  state_->display = nullptr;
}

}  // namespace pivdor::testing
