// The tree synchronisation: the user-defined properties that PDM sends with a
// node, written onto the reference of a product under their display names.
// Properties whose update direction is "CadToPdm" belong to CATIA and are
// left as they are.

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Carries property values from a PDM node to a product's reference in two stages.
// SetUserDefinedProperties gathers parallel lists from the node and finds the reference;
// UpdateUserDefinedProperties walks those lists by index and writes entry by entry. A node without
// properties or a product without a reference counts as success with nothing written. Neither
// function sets pbChanged itself, so on those early returns it keeps the caller's value.
HRESULT KDNSyncUtil::SetUserDefinedProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                              unsigned char* pbChanged) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetUserDefinedProperties");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);

  unsigned char bHasProperties = FALSE;
  HRESULT hr =
      KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, KDNPdmSessionUtil::GetUDPNamesAttribute(), &bHasProperties, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  if (!bHasProperties) KDN_RETURN_OK;

  CATListValCATUnicodeString Names, Values, DisplayNames, Directions;
  hr = KDNInfoUtil::GetUserDefPropsFromPdm(spIPdmNode, &Names, &Values, &DisplayNames, &Directions);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetUserDefPropsFromPdm");
  KDN_CHECK_ASSERT(DisplayNames.Size() == Values.Size());
  if (DisplayNames.Size() == 0) KDN_RETURN_OK;

  // A reference is shared by its instances, so the values written here show on every instance of
  // the product, not just on the one passed in.
  CATIProduct_var spIProductOnReference = (*pspIProduct)->GetReferenceProduct();
  if (!spIProductOnReference) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(*pspIProduct, 0, 0, 0, 0), "' has no reference -> nothing written");
    KDN_RETURN_OK;
  }
  hr = UpdateUserDefinedProperties(DisplayNames, Values, Directions, &spIProductOnReference, pbChanged);
  KDN_CHECK_HR(hr, "KDNSyncUtil::UpdateUserDefinedProperties");
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtil::UpdateUserDefinedProperties(const CATListValCATUnicodeString& DisplayNames,
                                                 const CATListValCATUnicodeString& Values,
                                                 const CATListValCATUnicodeString& Directions,
                                                 CATIProduct_var* pspIProductOnReference, unsigned char* pbChanged) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::UpdateUserDefinedProperties");
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  KDN_CHECK_VAR(*pspIProductOnReference);
  // One index reads all three lists, so their sizes must agree before the first write. With three
  // names and two directions, Directions[3] would lie past the end.
  KDN_CHECK_ASSERT(Values.Size() == DisplayNames.Size() && Directions.Size() == DisplayNames.Size());

  for (int i = 1; i <= DisplayNames.Size(); i++) {
    // The comparison is exact: any other direction, an empty one included, lets PDM overwrite the
    // value.
    if (Directions[i] == "CadToPdm") {
      KDN_TRACE("'", DisplayNames[i], "' goes from CATIA to PDM only -> kept");
      continue;
    }
    // A property that cannot be written leaves the others to be written.
    const HRESULT hr =
        KDNPsnTreeUtil::SetUserDefinedPropertyValue(DisplayNames[i], Values[i], pspIProductOnReference, pbChanged);
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::SetUserDefinedPropertyValue");
  }
  // Also reached when single writes failed; those appear only in the trace.
  KDN_RETURN_OK;
}
