/* The part of iconv that the .xls library uses, for Windows, where the C library has none:
 * conversion to UTF-8 from the code pages an .xls file names, over the system's own
 * code-page calls (scripts/windows/build-deps builds it as libiconv.a). */
#ifndef ORVANEL_WINDOWS_ICONV_H
#define ORVANEL_WINDOWS_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;

/* Only "UTF-8" as the target; the source is "ASCII", "UTF-16LE", "MacRoman" or "CPnnnn". */
iconv_t iconv_open(const char* to, const char* from);
size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
