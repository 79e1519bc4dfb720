#ifndef KDNNavigUtil_h
#define KDNNavigUtil_h
// The PDM status that CATIA's product tree shows for a product node: a text
// added to the node's name, a tooltip text and the name of an icon mask laid
// over the node's icon, with the mask's placement (12, 12, 1).
//
// The server sends the three texts as the KdnInfo entries
// "KdnCadTreeNodeText", "KdnCadTreeHelpText" and "KdnCadTreeIconName" of the
// CATIA file node; each may hold variants separated by "|": the first for a
// document in its normal state, the second for a document modified in the
// session, the third for one not modified but not synchronised with PDM (a
// value without "|" serves every state; a missing variant leaves the output
// as it was). Documents without PDM node get the three parts (icon name,
// node text, tooltip) of the session attribute "CadTreeIconInfoNotInPdm",
// read once per process when first found not empty.
//
// The three string outputs are required and are only assigned, never
// cleared first; the placement outputs may be null (the first two are
// written only together). Null arguments and missing interfaces are internal
// errors; a failing document-state query or PDM-node look-up does not fail
// the decoration. Main thread only.

#include "IUnknown.h"

class CATDocument;
class CATIProduct_var;
class CATUnicodeString;
class KDNILinkToKdn_var;
class KDNIPdmNode_var;

class KDNNavigUtil {
 public:
  // A product node: bIsComponent for an internal component (a product node
  // without a document of its own), iNbReps the number of representations in
  // its representation bag.
  static HRESULT GetPdmStatusInfo(const CATIProduct_var& spIProduct, const CATBoolean& bIsComponent,
                                  const int& iNbReps, CATUnicodeString* pusNodeTextToAdd,
                                  CATUnicodeString* pusTooltipTextToAdd, CATUnicodeString* pusIconName,
                                  int* piIconMaskX = nullptr, int* piIconMaskY = nullptr,
                                  int* piIconMaskMode = nullptr);
  // A document (its PDM file node found through the load registry by its PDM
  // file-object name).
  static HRESULT GetPdmStatusInfo(CATDocument* pDoc, CATUnicodeString* pusNodeTextToAdd,
                                  CATUnicodeString* pusTooltipTextToAdd, CATUnicodeString* pusIconName,
                                  int* piIconMaskX = nullptr, int* piIconMaskY = nullptr,
                                  int* piIconMaskMode = nullptr);

  // Forgets the "not in PDM" decoration read from the session, so that the
  // next decoration reads the attribute again (for tests; the process keeps
  // it otherwise).
  static void ResetNotInPdmDecoration();

 private:
  static HRESULT GetPdmStatusInfo(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDoc,
                                  CATUnicodeString* pusNodeTextToAdd, CATUnicodeString* pusTooltipTextToAdd,
                                  CATUnicodeString* pusIconName, int* piIconMaskX, int* piIconMaskY,
                                  int* piIconMaskMode);
  static HRESULT GetRelevantInfoStrings(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDoc,
                                        const CATUnicodeString& usNodeText, const CATUnicodeString& usHelpText,
                                        const CATUnicodeString& usIconName, CATUnicodeString* pusNodeTextToAdd,
                                        CATUnicodeString* pusTooltipTextToAdd, CATUnicodeString* pusIconName);
  static HRESULT GetRelevantInfoString(const CATUnicodeString& usValue, int iSeparatorPosition,
                                       CATBoolean bIsModified, CATBoolean bIsNotSynchronized,
                                       CATUnicodeString* pusCad);
  static HRESULT GetPdmNodeByLink(const KDNILinkToKdn_var& spILinkToKdn, KDNIPdmNode_var* pspIPdmNode);

  KDNNavigUtil() = delete;
};

#endif
