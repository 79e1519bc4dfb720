#ifndef KDNCacheModeUtil_h
#define KDNCacheModeUtil_h
// The checks of CATIA's cache mode: with the cache active, the reference
// attributes of the CATPart references of the product tree (nomenclature,
// definition, revision, description) may differ from what PDM holds. The
// differences are delivered in four parallel lists: attribute names, current
// CATIA values, PDM values and the product nodes they belong to. A differing
// part number is never listed.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "IUnknown.h"

class KDNCmd;

class KDNCacheModeUtil {
 public:
  // Whether cache mode is on: the integer setting "CacheActivation" of the
  // settings repository "CATIAV5Cache" is 1. Read once per process; a
  // failed read counts as off.
  static unsigned char CacheModeOn();

  // With cache mode on: empties the lists and fills them with the
  // differences of every CATPart reference below the root product of the
  // current window (a CATPart or CATProduct window; none: nothing found).
  // With cache mode off the lists are left as they are. Each list is required.
  static HRESULT CheckPsnTreeCatiaAttributes(CATListValCATUnicodeString* pRefCatiaAttrNames,
                                             CATListValCATUnicodeString* pCurrentPsnNodeRefCatiaAttrValues,
                                             CATListValCATUnicodeString* pKdnNodeRefCatiaAttrValues,
                                             CATListValCATBaseUnknown_var* pRefCatiaAttrPsnNodes);

  // Appends the differences of one product node that is linked to PDM.
  // Before that, with the setting "SetPartNumberAtLoad" = "true" outside the
  // BOM part structure, an instance whose reference's CATIA file the load
  // registry knows gets the part number PDM defines for that file (its
  // document marked modified); each PDM file is checked once while the
  // registry lives (a part number that could not be set is only traced).
  static HRESULT SetPdmInfoIfNecessary(CATIProduct_var* pspIProductOnPsnNode,
                                       CATListValCATUnicodeString* pRefCatiaAttrNames,
                                       CATListValCATUnicodeString* pCurrentPsnNodeRefCatiaAttrValues,
                                       CATListValCATUnicodeString* pKdnNodeRefCatiaAttrValues,
                                       CATListValCATBaseUnknown_var* pRefCatiaAttrPsnNodes);

  // The check of the product tree's reference attributes at an action: the
  // differences found (a failed check is only traced) in the property
  // dialog, when there are some and the session asks for the check at
  // actions. Always S_OK.
  static HRESULT CheckCatiaProperties();
  // The same with the differences the last synchronisation collected (that
  // collection emptied), whatever the cache mode; a failure to take them is
  // returned.
  static HRESULT CheckCatiaPropertiesAfterSync();
  // Builds and shows the cache-mode property dialog for the four parallel
  // lists; pKdnCmd (may be null) is run once the user has chosen.
  static void ShowPropertyDialog(const CATListValCATUnicodeString& RefCatiaAttrNames,
                                 const CATListValCATUnicodeString& CurrentPsnNodeRefCatiaAttrValues,
                                 const CATListValCATUnicodeString& KdnNodeRefCatiaAttrValues,
                                 const CATListValCATBaseUnknown_var& RefCatiaAttrPsnNodes, KDNCmd* pKdnCmd);

  // For tests: forget the cache-mode answer, so that the next call reads it.
  static void ResetCacheModeForTests();

 private:
  static HRESULT CorrectPartNumberIfNecessary(const CATIProduct_var& spIProductOnPsnNode);

  static unsigned char s_bCacheModeRead;
  static unsigned char s_bCacheModeOn;
};

#endif
