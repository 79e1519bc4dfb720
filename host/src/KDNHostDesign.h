#ifndef KDNHostDesign_h
#define KDNHostDesign_h
// What a designer does to the session's documents, so that an update has
// something to send, and what the PDM server's vault then holds:
//
//   edit product DOC PATH PROPERTY VALUE
//                  sets a property of a product of the document DOC (its
//                  file name or path): PATH is "." for the root product or
//                  the instance names from the root joined by "/"
//                  ("Frame.1/Fork.1"); PROPERTY is PartNumber, Nomenclature,
//                  Revision, Definition, DescriptionRef, Source,
//                  DescriptionInst (an instance's own description) or the
//                  name of a user-defined property. As in CATIA, a
//                  reference property marks the document of the reference
//                  modified, an instance's own description the document
//                  holding the instance
//   expect product DOC PATH PROPERTY VALUE
//                  fails unless the property (as edit product names it) of
//                  the product shows VALUE
//   edit insert DOC PATH SOURCE
//                  inserts an existing component: a new instance of the
//                  reference of the product at SOURCE (a path as above) under
//                  the product at PATH, named as CATIA names a new instance
//                  (its part number, "." and the lowest free number); the
//                  document of PATH's reference is modified
//   edit remove DOC PATH
//                  deletes the instance at PATH (not the root) from its
//                  father; the document holding it is modified
//   move DOC PATH X Y Z
//                  moves the instance at PATH to the position X Y Z in its
//                  father's frame (its orientation kept); the document holding
//                  the instance is modified
//   edit drawing DOC PARAMETER VALUE
//                  sets the drawing parameter of the session drawing DOC (a
//                  text of its title block, say; made when the drawing
//                  lacks it), as the designer does in CATIA; the drawing is
//                  modified when the value changed
//   dirty DOC      marks the document modified, as any change in CATIA does
//   dump vault     the file versions of the PDM server's vault, one line
//                  each as the peer's admin personality prints them (item,
//                  file name, version, SHA-256, latest), read from the store
//                  the schema's SOAP target names ("sqlite:PATH") with the
//                  SOAP client program (the peer) as "PROGRAM admin STORE
//                  dump"; the summary counts them and says whether the store
//                  is consistent
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "CATIProduct.h"
#include "KDNHostSession.h"

struct KDNHostScriptLine;

class CATDocument;

class KDNHostDesign {
 public:
  static bool IsDesignLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // The products from the document's root down to the one at the path
  // (as "edit product" takes it), and the document; empty with the reason
  // in *pProblem when there is none.
  static std::vector<CATIProduct_var> ProductPath(const std::string& iDocument, const std::string& iPath,
                                                  CATDocument** ppDocument, std::string* pProblem);
};

#endif
