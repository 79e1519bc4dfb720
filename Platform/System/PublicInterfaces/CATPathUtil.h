#ifndef CATPathUtil_h
#define CATPathUtil_h
// The path separator and the check of names that come from outside.
//
// Paths are joined with CATPathSeparator (also as the one-character text
// CATPathSeparatorString). A name received from the server, an archive, a
// mapping file, a message or the user's settings must name one entry of one
// folder: CATIsSinglePathComponent tells whether it does, and callers refuse
// the name otherwise instead of joining it to a folder.
//
// A single path component is a non-empty text that
//   - holds neither '/' nor '\' (the separators of this system and of the
//     Windows machines the names are made for),
//   - is not "." and not "..",
//   - holds no control character: bytes 0x00 to 0x1F, 0x7F, and the C1 controls
//     U+0080 to U+009F (in UTF-8: 0xC2 followed by 0x80 to 0x9F).
// Other characters, non-ASCII ones included, blanks and leading dots are
// allowed. The text is taken as UTF-8 bytes; the CATUnicodeString form checks
// its UTF-16 units the same way.

#include <string_view>

class CATUnicodeString;

inline constexpr char CATPathSeparator = '/';
inline constexpr const char* CATPathSeparatorString = "/";

// True when iName is a single path component (see above). The const char*
// form is provided for C strings; a null pointer is no component.
bool CATIsSinglePathComponent(std::string_view iName);
bool CATIsSinglePathComponent(const char* iName);
bool CATIsSinglePathComponent(const CATUnicodeString& iName);

#endif
