// The CLIPBOARD selection owner. X11 has no clipboard store: the owner must answer every paste
// itself, so a thread with its own display connection keeps answering until another client takes
// the selection over (or the object ends).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/x11/hata_tuzagi.h"
#include "platform/x11/yaz_x11.h"

namespace tarvix::platform::x11 {

namespace {
constexpr auto YANIT_SURESI = std::chrono::seconds(3);
}

// Callers and the worker thread meet here. The connection d has one user at a time: baslat before
// the thread starts, dongu and what it calls while the thread runs, durdur after the join. Callers
// hand their text over in istenen and wait on kosul without touching d.
struct X11Pano::Ic {
    std::mutex kilit;
    std::condition_variable kosul;
    bool baslatildi = false;
    std::optional<std::string> kullanilamaz;

    Display* d = nullptr;
    Window w = 0;
    int olay_fd = -1;
    std::thread is;

    // Shared with the thread under `kilit`.
    bool bitsin = false;
    bool istek = false;         // a new text waits to be owned
    std::string istenen;
    // The outer optional is empty until the first answer. The inner one is empty on success and
    // holds the message on failure.
    std::optional<std::optional<std::string>> yanit;  // outcome of the last request
    // Ties an answer to its request. The fifth text sets istek_no to 5, the thread copies that to
    // islenen_no when it takes the text, and yanitla copies it to yanit_no, which releases the
    // caller waiting for 5.
    std::uint64_t istek_no = 0, yanit_no = 0, islenen_no = 0;

    // The thread's own.
    std::string metin;
    bool sahip = false;
    Time sahiplik_zamani = CurrentTime;
    bool zaman_bekleniyor = false;

    Atom CLIPBOARD{}, TARGETS{}, TIMESTAMP{}, UTF8{}, METIN_UTF8{}, ZAMAN{};

    // Runs once, with kilit held by the caller. Since baslatildi is set first, a failure is final:
    // kullanilamaz keeps the reason and no later call tries again.
    void baslat() {
        baslatildi = true;
        d = XOpenDisplay(nullptr);
        if (!d) {
            kullanilamaz = "X ekranina baglanilamadi";
            return;
        }
        CLIPBOARD = XInternAtom(d, "CLIPBOARD", False);
        TARGETS = XInternAtom(d, "TARGETS", False);
        TIMESTAMP = XInternAtom(d, "TIMESTAMP", False);
        UTF8 = XInternAtom(d, "UTF8_STRING", False);
        METIN_UTF8 = XInternAtom(d, "text/plain;charset=utf-8", False);
        ZAMAN = XInternAtom(d, "_TARVIX_PANO_ZAMANI", False);
        // Never mapped. It exists to own the selection and to receive the events.
        w = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
        // Needed for the timestamp's PropertyNotify; selection events reach the owner without a
        // mask.
        XSelectInput(d, w, PropertyChangeMask);
        XFlush(d);
        // Lets a caller wake the thread out of poll without touching the X connection.
        olay_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (olay_fd < 0) {
            XCloseDisplay(d);
            d = nullptr;
            kullanilamaz = "eventfd basarisiz";
            return;
        }
        is = std::thread([this] { dongu(); });
    }

    void uyandir() {
        const std::uint64_t bir = 1;
        [[maybe_unused]] auto n = ::write(olay_fd, &bir, sizeof bir);
    }

    // kilit is released before the join, because the thread needs it to see bitsin; joining with
    // it held would deadlock. An object that was never started passes through too, as there is no
    // thread, display or descriptor.
    void durdur() {
        if (is.joinable()) {
            {
                std::lock_guard k(kilit);
                bitsin = true;
            }
            uyandir();
            is.join();
        }
        if (d) {
            XDestroyWindow(d, w);
            XCloseDisplay(d);
            d = nullptr;
        }
        if (olay_fd >= 0) ::close(olay_fd);
        olay_fd = -1;
    }

    // Assigning sonuc fills the outer optional even when sonuc itself is nullopt, so metin_koy can
    // dereference yanit after a matching number.
    void yanitla(std::optional<std::string> sonuc) {
        std::lock_guard k(kilit);
        yanit = std::move(sonuc);
        yanit_no = islenen_no;
        kosul.notify_all();
    }

    void dongu() {
        pollfd fd[2] = {{ConnectionNumber(d), POLLIN, 0}, {olay_fd, POLLIN, 0}};
        for (;;) {
            // Drained before poll, because Xlib may already have moved events from the socket into
            // its own queue, where poll cannot see them. The round trip in olay can do that as
            // well.
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                olay(e);
            }
            {
                std::unique_lock k(kilit);
                if (bitsin) return;
                if (istek) {
                    istek = false;
                    metin = istenen;
                    islenen_no = istek_no;
                    k.unlock();
                    // The owner's timestamp comes from the server: a zero-length append to our
                    // own window reports the current server time in its PropertyNotify.
                    zaman_bekleniyor = true;
                    XChangeProperty(d, w, ZAMAN, XA_STRING, 8, PropModeAppend, nullptr, 0);
                    XFlush(d);
                    continue;
                }
            }
            ::poll(fd, 2, -1);
            if (fd[1].revents & POLLIN) {
                std::uint64_t n;
                [[maybe_unused]] auto r = ::read(olay_fd, &n, sizeof n);
            }
        }
    }

    // zaman_bekleniyor lets only the first awaited notification take ownership. If two requests
    // were taken before it arrived, it answers for the newer islenen_no and the second
    // notification is ignored.
    void olay(const XEvent& e) {
        if (e.type == PropertyNotify && e.xproperty.window == w && e.xproperty.atom == ZAMAN && zaman_bekleniyor) {
            zaman_bekleniyor = false;
            sahiplik_zamani = e.xproperty.time;
            XSetSelectionOwner(d, CLIPBOARD, w, sahiplik_zamani);
            // XSetSelectionOwner reports no result and the server ignores an outdated timestamp,
            // so the owner is asked for.
            sahip = XGetSelectionOwner(d, CLIPBOARD) == w;
            yanitla(sahip ? std::nullopt : std::optional<std::string>("XSetSelectionOwner basarisiz"));
        } else if (e.type == SelectionClear && e.xselectionclear.selection == CLIPBOARD) {
            // Another client owns the clipboard now; its content is no longer ours to serve.
            sahip = false;
            metin.clear();
        } else if (e.type == SelectionRequest) {
            istege_yanit(e.xselectionrequest);
        }
    }

    // A reply goes out in every case, since the requestor waits for one. Its property stays None,
    // meaning refusal, when we are not the owner, the selection is another one or the target is
    // not offered.
    void istege_yanit(const XSelectionRequestEvent& r) {
        XSelectionEvent c{};
        c.type = SelectionNotify;
        c.display = r.display;
        c.requestor = r.requestor;
        c.selection = r.selection;
        c.target = r.target;
        c.time = r.time;
        c.property = None;
        // Obsolete clients leave the property empty and expect the target's name.
        const Atom ozellik = r.property == None ? r.target : r.property;
        // The requestor's window belongs to another client and can vanish at any moment; without
        // the trap, Xlib's default handler would end the process on that error.
        XHataTuzagi tuzak(d);
        if (sahip && r.selection == CLIPBOARD) {
            if (r.target == TARGETS) {
                const Atom hedefler[] = {TARGETS, TIMESTAMP, UTF8, METIN_UTF8};
                XChangeProperty(d, r.requestor, ozellik, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(hedefler), 4);
                c.property = ozellik;
            } else if (r.target == TIMESTAMP) {
                // Xlib takes format-32 data as an array of C longs, hence a long and not a 32-bit
                // integer.
                const long zaman = static_cast<long>(sahiplik_zamani);
                XChangeProperty(d, r.requestor, ozellik, XA_INTEGER, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&zaman), 1);
                c.property = ozellik;
            } else if (r.target == UTF8 || r.target == METIN_UTF8) {
                XChangeProperty(d, r.requestor, ozellik, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(metin.data()), static_cast<int>(metin.size()));
                c.property = ozellik;
            }
        }
        // Sent after the property is written, because this event tells the requestor that the data
        // can be read.
        XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&c));
        tuzak.bitir();  // a requestor that vanished meanwhile is no concern of ours
    }
};

X11Pano::X11Pano() : ic_(std::make_unique<Ic>()) {}

X11Pano::~X11Pano() { ic_->durdur(); }

std::optional<std::string> X11Pano::kullanilamama_nedeni() {
    std::lock_guard k(ic_->kilit);
    if (!ic_->baslatildi) ic_->baslat();
    return ic_->kullanilamaz;
}

std::optional<std::string> X11Pano::metin_koy(const std::string& metin) {
    std::unique_lock k(ic_->kilit);
    if (!ic_->baslatildi) ic_->baslat();
    if (ic_->kullanilamaz) return ic_->kullanilamaz;
    ic_->istenen = metin;
    ic_->istek = true;
    const std::uint64_t no = ++ic_->istek_no;
    k.unlock();
    ic_->uyandir();
    k.lock();
    // The predicate is tested under the lock before any waiting, so an answer that came between
    // unlock and lock is not missed. The limit keeps the caller from hanging on a server that does
    // not respond.
    if (!ic_->kosul.wait_for(k, YANIT_SURESI, [&] { return ic_->yanit_no == no; }))
        return "pano sahipligi zamaninda alinamadi";
    return *ic_->yanit;
}

}  // namespace tarvix::platform::x11
