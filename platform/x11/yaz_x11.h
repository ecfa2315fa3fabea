#pragma once
// X11 backends of the game input: XTest key strokes, the CLIPBOARD selection owner and the
// foreground request. Each object keeps its own display connection.

#include <memory>

#include "platform/klavye.h"
#include "platform/on_plan.h"
#include "platform/pano.h"

namespace tarvix::platform::x11 {

// Key strokes through XTest. Device numbers mean nothing here: every number 1..9 answers with
// the one core keyboard, so a stored number never "vanishes" and detection chooses 1.
class X11Klavye : public KlavyeSurucusu {
public:
    X11Klavye();
    ~X11Klavye() override;
    std::optional<std::string> yukle(const std::filesystem::path& surucu_klasoru,
                                     const std::filesystem::path& veri_klasoru) override;
    bool yuklu() const override;
    bool baglam_gecerli() override;
    std::string donanim_kimligi(int aygit) override;
    int gecerli_klavye() override;
    void klavye_sec(int aygit) override;
    void klavye_otomatik_sec() override;
    void tus(const std::string& ad, bool basili) override;
    std::string ad() const override { return "XTest"; }

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Owner of the CLIPBOARD selection on a thread of its own (own display connection), answering
// TARGETS, TIMESTAMP, UTF8_STRING and text/plain;charset=utf-8 until another owner takes over.
class X11Pano : public Pano {
public:
    X11Pano();
    ~X11Pano() override;
    std::optional<std::string> kullanilamama_nedeni() override;
    std::optional<std::string> metin_koy(const std::string& metin) override;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Foreground through the window manager: a _NET_ACTIVE_WINDOW request (as a pager sends it,
// which EWMH managers honour), XRaiseWindow and XSetInputFocus.
class X11OnPlan : public OnPlan {
public:
    X11OnPlan();
    ~X11OnPlan() override;
    bool kullanilabilir() override;
    bool one_getir(PencereKimligi pencere) override;
    PencereKimligi on_pencere() override;
    bool pencere_mi(PencereKimligi pencere) override;
    bool one_al(PencereKimligi pencere) override;
    void one_ver(PencereKimligi pencere) override;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

}  // namespace tarvix::platform::x11
