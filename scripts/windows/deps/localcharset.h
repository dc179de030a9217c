/* Named by the .xls library's Windows build; see iconv.h beside it. */
#ifndef ORVANEL_WINDOWS_LOCALCHARSET_H
#define ORVANEL_WINDOWS_LOCALCHARSET_H

const char* locale_charset(void);

#endif
