/* See iconv.h. Each call converts the whole input, as the .xls library asks: a text of a
 * cell or a sheet name at a time, never a stream cut inside a character. */
#include "iconv.h"
#include "localcharset.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kUtf16 = 1200 };

static int CodePageOf(const char* name) {
    if (strcmp(name, "ASCII") == 0) {
        return 20127;
    }
    if (strcmp(name, "UTF-16LE") == 0) {
        return kUtf16;
    }
    if (strcmp(name, "MacRoman") == 0) {
        return 10000;
    }
    if (strncmp(name, "CP", 2) == 0 && name[2] >= '0' && name[2] <= '9') {
        return atoi(name + 2);
    }
    return 0;
}

iconv_t iconv_open(const char* to, const char* from) {
    const int page = CodePageOf(from);
    if (strcmp(to, "UTF-8") != 0 || page == 0 || (page != kUtf16 && !IsValidCodePage(page))) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    return (iconv_t)(intptr_t)page;
}

int iconv_close(iconv_t cd) {
    (void)cd;
    return 0;
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    if (in == NULL || *in == NULL || *inLeft == 0) {
        return 0;
    }
    const int page = (int)(intptr_t)cd;
    wchar_t* wide = NULL;
    int wideCount = 0;
    if (page == kUtf16) {
        if (*inLeft % 2 != 0) {
            errno = EINVAL;
            return (size_t)-1;
        }
        wideCount = (int)(*inLeft / 2);
        wide = malloc(sizeof(wchar_t) * (size_t)wideCount);
        if (wide != NULL) {
            memcpy(wide, *in, *inLeft);
        }
    } else {
        wideCount = MultiByteToWideChar(page, 0, *in, (int)*inLeft, NULL, 0);
        if (wideCount <= 0) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        wide = malloc(sizeof(wchar_t) * (size_t)wideCount);
        if (wide != NULL) {
            MultiByteToWideChar(page, 0, *in, (int)*inLeft, wide, wideCount);
        }
    }
    if (wide == NULL) {
        errno = ENOMEM;
        return (size_t)-1;
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, wideCount, NULL, 0, NULL, NULL);
    if (bytes <= 0 || (size_t)bytes > *outLeft) {
        free(wide);
        errno = bytes <= 0 ? EILSEQ : E2BIG;
        return (size_t)-1;
    }
    WideCharToMultiByte(CP_UTF8, 0, wide, wideCount, *out, bytes, NULL, NULL);
    free(wide);
    *in += *inLeft;
    *inLeft = 0;
    *out += bytes;
    *outLeft -= (size_t)bytes;
    return 0;
}

const char* locale_charset(void) {
    return "UTF-8";
}
