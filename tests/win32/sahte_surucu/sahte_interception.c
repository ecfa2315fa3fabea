/* A stand-in for the Interception driver's user-mode library (interception.dll), ours, for the
 * Wine tests: it exports the functions Tarvix calls and records the strokes it is given.
 *
 *   TARVIX_SAHTE_SURUCU_KAYIT     file that every stroke is appended to, one line each:
 *                                 "aygit=<n> kod=0x<scan code> durum=<state>"
 *   TARVIX_SAHTE_SURUCU_AYGITLAR  keyboard devices that have a hardware id, e.g. "3,5" (default "1")
 *   TARVIX_SAHTE_SURUCU_BAGLAM    "0": no context, as when the kernel driver is not installed
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define DISARI __declspec(dllexport)

typedef struct {
    unsigned short code;
    unsigned short state;
    unsigned int information;
} KlavyeVurusu;

/* The library's stroke is as large as its mouse stroke. */
#define VURUS_BOYU 20

/* The process environment as SetEnvironmentVariable leaves it (not a C runtime's copy). */
static const char* ortam(const char* ad, char* tampon, DWORD boy) {
    DWORD n = GetEnvironmentVariableA(ad, tampon, boy);
    return n > 0 && n < boy ? tampon : NULL;
}

static int aygit_var(int aygit) {
    char t[128];
    const char* liste = ortam("TARVIX_SAHTE_SURUCU_AYGITLAR", t, sizeof t);
    char kopya[128];
    char* parca;
    if (!liste) liste = "1";
    strncpy(kopya, liste, sizeof kopya - 1);
    kopya[sizeof kopya - 1] = 0;
    for (parca = strtok(kopya, ","); parca; parca = strtok(NULL, ","))
        if (atoi(parca) == aygit) return 1;
    return 0;
}

DISARI void* interception_create_context(void) {
    char t[16];
    const char* b = ortam("TARVIX_SAHTE_SURUCU_BAGLAM", t, sizeof t);
    if (b && strcmp(b, "0") == 0) return NULL;
    return calloc(1, 16);
}

DISARI void interception_destroy_context(void* baglam) { free(baglam); }

DISARI int interception_is_keyboard(int aygit) { return aygit >= 1 && aygit <= 10; }

DISARI unsigned int interception_get_hardware_id(void* baglam, int aygit, void* tampon, unsigned int boy) {
    wchar_t kimlik[64];
    unsigned int gereken;
    if (!baglam || !aygit_var(aygit)) return 0;
    /* A multi-string: the id, then an empty string. */
    memset(kimlik, 0, sizeof kimlik);
    swprintf(kimlik, 60, L"HID\\VID_7A7A&PID_%04d", aygit);
    gereken = (unsigned int)((wcslen(kimlik) + 2) * sizeof(wchar_t));
    if (!tampon || boy < gereken) return 0;
    memcpy(tampon, kimlik, gereken);
    return gereken;
}

DISARI int interception_send(void* baglam, int aygit, const void* vuruslar, unsigned int adet) {
    char t[MAX_PATH * 2];
    const char* yol = ortam("TARVIX_SAHTE_SURUCU_KAYIT", t, sizeof t);
    FILE* f;
    unsigned int i;
    if (!baglam || aygit < 1 || aygit > 20) return 0;
    if (!yol) return (int)adet;
    f = fopen(yol, "ab");
    if (!f) return 0;
    for (i = 0; i < adet; ++i) {
        KlavyeVurusu v;
        memcpy(&v, (const char*)vuruslar + (size_t)i * VURUS_BOYU, sizeof v);
        fprintf(f, "aygit=%d kod=0x%02X durum=%u\n", aygit, v.code, v.state);
    }
    fclose(f);
    return (int)adet;
}
