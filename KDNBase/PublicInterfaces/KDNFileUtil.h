#ifndef KDNFileUtil_h
#define KDNFileUtil_h
// File and path services of the exchange folder.
//
// So far the share that the process state and the saved client session use:
// joining paths, the path of a file in the exchange folder, extensions, the
// modification time stamp of a file and writing a whole text file safely. The
// clean-up of the exchange folder at unload is a seam that deletes nothing
// until it knows which documents are still open in the session.
//
// Paths are this system's paths: the separator is CATPathSeparator
// (CATPathUtil.h). File names that come from outside are single path
// components; a name that is not is refused before it is joined to a folder.
// Results follow the internal-error convention (KDNErrorUtil.h).

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNFileUtil {
 public:
  // The folder, the separator and the name (the separator is not doubled when
  // the folder already ends with one). An empty name is refused.
  static HRESULT MakePath(const CATUnicodeString& usDirectory, const CATUnicodeString& usFileName,
                          CATUnicodeString* pusPath);
  // The part before the last separator ("" when there is none).
  static HRESULT GetDirPathFromPathString(const CATUnicodeString& usPath, CATUnicodeString* pusDirectory);
  // The part after the last separator (the whole text when there is none).
  // Names written on Windows machines count "\" as a separator too.
  static HRESULT GetFileNameFromPathString(const CATUnicodeString& usPath, CATUnicodeString* pusFileName);
  // Whether the text after the last dot equals usExtension exactly (given
  // without the dot).
  static unsigned char FileHasExtension(const CATUnicodeString& usFileName, const CATUnicodeString& usExtension);
  // The name without the text from its last dot on (the whole name when it
  // has no dot; folders stay, and the last dot may lie in a folder name).
  static HRESULT GetFileNameWithoutExtension(const CATUnicodeString& usFileName, CATUnicodeString* pusName);
  // The text after the last dot, without the dot (may be empty). A name
  // without a dot is a plain failure that leaves the output untouched.
  static HRESULT GetFileExtensionFromFileName(const CATUnicodeString& usFileName, CATUnicodeString* pusExtension);
  // Whether a regular file (or a link to one) exists at the path (a relative
  // path is taken from the working folder), and when asked and it exists, its
  // size in bytes. Fails only for a null output.
  static HRESULT FileExists(const CATUnicodeString& usPath, unsigned char* pbExists, unsigned int* pSize = NULL);

  // The full path of the file in the exchange folder: the folder joined with
  // the last component of usFileName, which must be a single path component
  // ("pusExMapFilePath != NULL"; the exchange folder's failure is passed on).
  static HRESULT CreateExMapFilePath(const CATUnicodeString& usFileName, CATUnicodeString* pusExMapFilePath);

  // The file's modification time in seconds since 1970. A file that cannot be
  // read gives 0 and a plain failure; an empty path or a null output fails
  // with an assertion.
  static HRESULT GetModTimestampFromFile(const CATUnicodeString& usExternalLocation, long long* pModificationTime);

  // Writes the text (UTF-8 with bUtf8, else the native 8-bit form), followed
  // by two line feeds, into the file: written to a temporary file in the same
  // folder, synced to disk and renamed over the old file (CATFileIO.h: the
  // file is readable by its owner only; a temporary file left by a write that
  // was killed is taken over by the next one). Every write is checked; on any
  // failure the old file stays as it was and the temporary file is removed.
  static HRESULT WriteStringToFile(const CATUnicodeString& usText, const CATUnicodeString& usFilePath,
                                   const unsigned char& bUtf8);
  // Replaces the file by the bytes given, the same way.
  static HRESULT ReplaceFileContent(const CATUnicodeString& usFilePath, const char* pBytes, size_t iLength);

  // Trims the exchange folder (called once, at unload). Seam: deletes nothing
  // yet.
  static void CleanUpExMap();
};

#endif
