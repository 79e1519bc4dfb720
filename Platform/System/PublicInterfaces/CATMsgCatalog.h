#ifndef CATMsgCatalog_h
#define CATMsgCatalog_h
// Message catalogues: the texts the user sees, kept in installation files
// outside the libraries.
//
// Finding a catalogue. The catalogue "Name" is the file "Name.CATNls" in the
// first folder of the environment variable "CATMsgCatalogPath" (folders
// separated by ':') that holds it; when the variable is not set or empty, in the
// folder "../resources/msgcatalog" beside the directory that holds this
// library. A catalogue name must be one path component (not empty, no '/', not
// "." or ".."); any other name is treated as a missing catalogue.
//
// File format (UTF-8). One entry per message:
//
//     // a comment runs to the end of the line
//     Key = "Text with /p1 and /p2";
//     Other.Key_1001 = "A text " "made of two parts";   // adjacent texts join
//
// A key is made of letters, digits and the characters . _ - , or is written
// in double quotes on one line, with the escapes of a text, to hold any other
// character (a schema's display name with blanks: "CAD Structure" = "...";);
// it is compared exactly (with case). The text is between double quotes and may span lines;
// inside it \" is a quote, \\ a backslash, \n a line feed and \t a tab (any
// other character after a backslash stands for itself). A line that does not
// follow the format is skipped up to its end; the entries around it are kept.
// When a key occurs twice, the later entry wins.
//
// Parameters. "/p1" to "/pN" in a text are replaced by the parameters 1 to N
// in one pass (a parameter's own text is never searched again). A "/p" number
// without a matching parameter stays as written.
//
// Cache. A catalogue file is read on its first use and kept (a missing
// catalogue is remembered as missing) until ResetCache.

#include <vector>

#include "CATUnicodeString.h"

class CATMsgCatalog {
 public:
  // The text of iKey in iCatalog with /p1../pN replaced by the iCount texts of
  // iParams (iParams may be null when iCount is 0). When the catalogue or the
  // key does not exist, iDefault unchanged.
  static CATUnicodeString BuildMessage(const CATUnicodeString& iCatalog,
                                       const CATUnicodeString& iKey,
                                       const CATUnicodeString* iParams = nullptr, int iCount = 0,
                                       const CATUnicodeString& iDefault = CATUnicodeString());

  // 1 when iCatalog exists and holds iKey, else 0.
  static int HasMessage(const CATUnicodeString& iCatalog, const CATUnicodeString& iKey);

  // The keys of iCatalog, sorted; none when the catalogue does not exist.
  static void GetCatalogKeys(const CATUnicodeString& iCatalog, std::vector<CATUnicodeString>* oKeys);

  // Forgets every catalogue read so far, the resource catalogues
  // (CATRscCatalog.h) too (for tests that change the files or
  // "CATMsgCatalogPath").
  static void ResetCache();
};

#endif
