#ifndef CATLibraryVersion_h
#define CATLibraryVersion_h
// The product version of a library named without folder or extension, as a
// library load by that name would find it.
//
// On this system a library carries its version in its file name: the library
// "Name" is the file libName.so, a link (or a chain of links) to
// libName.so.<major>[.<minor>[.<build>[.<revision>]]]. The file is looked for
// along LD_LIBRARY_PATH, then in the folder of the platform's own libraries,
// then in /usr/local/lib, /usr/lib and /lib. Nothing is loaded: the file is
// only found and its name read.
//
// S_OK and the four numbers (missing ones 0) when the library is found and its
// real file name carries a version of one to four numbers of at most 65535;
// E_FAIL, oVersion untouched, when it is not found or carries none (a plain
// libName.so, or anything else after ".so.").

#include "IUnknown.h"

HRESULT CATGetLibraryProductVersion(const char* iLibraryName, unsigned short oVersion[4]);

#endif
