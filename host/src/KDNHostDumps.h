#ifndef KDNHostDumps_h
#define KDNHostDumps_h
// What the host prints of a load's results and of the process state:
//
//   dump product [DOC]  the product tree of the current window's document, or
//                       of the session document DOC (its file name or path):
//                       one line a product, two blanks more a level
//   dump state          the state a finished action leaves behind: the
//                       synchronisation-context stack, the write switch, the
//                       part number being loaded, the drawing-related flag,
//                       in an interactive session whether CATIA's window is
//                       enabled, the commands of the selector, the
//                       asynchronous request; the summary says "clean" or
//                       what is not
//   dump xmap           the exchange folder's files, sorted by path: size,
//                       mode and a short hash of the content
//   dump session NAME ...  the named settings of the PDM session as the
//                       server gave them (KDNHostSessionDump.cpp)
//   dump decoration [DOC]  the product tree as CATIA's navigator shows it
//                       (KDNHostDecoration.h)
//   dump requestattrs [DOC]  what the reference products carry for their
//                       next synchronisation (KDNHostRequestAttrs.h)
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "CATIProduct.h"
#include "KDNHostSession.h"

class CATDocument;
struct KDNHostScriptLine;

// "dump session": the named session settings, one "NAME = VALUE" a line
// ("NAME (none)" for one the session does not have).
KDNHostOutcome KDNHostSessionSettingsDump(const std::vector<std::string>& iNames, std::ostream& out);
// "dump settings": the user options' repository "KDNOptions" and the load
// flags the next load reads (KDNHostSettings.cpp).
KDNHostOutcome KDNHostDumpSettings(std::ostream& out);

class KDNHostDumps {
 public:
  // Whether the line is one of the actions above.
  static bool IsDumpLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // The document of the current window (iName empty), or the session
  // document whose file name or storage name is iName; null with *pProblem.
  static CATDocument* FindDocument(const std::string& iName, std::string* pProblem);
  // The root product of that document, and the document's file name into
  // *pFile when asked; null with *pProblem when there is no such document or
  // it has no product structure.
  static CATIProduct_var FindRootProduct(const std::string& iName, std::string* pFile, std::string* pProblem,
                                         CATDocument** ppDocument = nullptr);
  // How many products the tree of the document's root product holds, as
  // "dump product" counts them (0 without a product structure).
  static size_t ProductCount(CATDocument* pDocument);
  // The file name of a document's storage name (the last part of the path).
  static std::string FileName(const CATUnicodeString& usPath);
  // The short hash "dump xmap" prints: 64-bit FNV-1a, 16 hex digits.
  static std::string ShortHash(const std::string& iBytes);
};

#endif
