// Information about the session's objects: the bounding box of a PDM object
// (six plain attributes the schema names) as a CATIA box, and the comparison
// of two boxes within the tolerance of the change detection.

#include "CATMathBox.h"
#include "KDNBoundingBoxAttributes.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// Two limits count as equal within this absolute distance.
const double kBoundingBoxTolerance = 0.0000001;

// The six limits of a box that has them, in the order X min, X max, Y min,
// Y max, Z min, Z max.
struct InfoUtilBoxLimits {
  double d[6] = {0, 0, 0, 0, 0, 0};
  HRESULT Read(const CATMathBox& iBox) { return iBox.GetLimits(d[0], d[1], d[2], d[3], d[4], d[5]); }
};

// Writes the content trace line: the text, then the limits as
// "<xmin>/<xmax>], [<ymin>/<ymax>], [<zmin>/<zmax>]".
void InfoUtilTraceBoxLimits(const char* pcText, const InfoUtilBoxLimits& iLimits) {
  KDN_TRACE_LINE(pcText, iLimits.d[0], "/", iLimits.d[1], "], [", iLimits.d[2], "/", iLimits.d[3], "], [",
                 iLimits.d[4], "/", iLimits.d[5], "]");
}

}  // namespace

HRESULT KDNInfoUtil::GetBoundingBoxFromPdm(const KDNIPdmNode_var& spIPdmNode, CATMathBox* pMathBox,
                                           unsigned char* pbBoxIsValid) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetBoundingBoxFromPdm");
  KDN_CHECK_ASSERT(pMathBox != NULL);
  KDN_CHECK_ASSERT(pbBoxIsValid != NULL);
  *pbBoxIsValid = FALSE;
  pMathBox->SetToEmpty();
  // The values are read by KDNStringUtil::ReadFiniteNumber, which reads "."
  // as the decimal point whatever the process's numeric locale: no locale
  // switch is needed here.

  unsigned char bEnabled = FALSE;
  HRESULT hr = KDNSchemaUtil::IsBoundingBoxEnabled(&bEnabled);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::IsBoundingBoxEnabled");
  if (!bEnabled) {
    KDN_TRACE("bounding boxes are not enabled");
    KDN_RETURN_FAIL;
  }

  const KDNINodeAttributes_var spINodeAttributes = spIPdmNode;
  KDN_CHECK_VAR(spINodeAttributes);
  KDNSchema* pSchema = NULL;
  hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDNBoundingBoxAttributes* pBoundingBoxAttributes = NULL;
  hr = pSchema->GetBoundingBoxAttributesPtr(&pBoundingBoxAttributes);
  KDN_CHECK_HR(hr, "pSchema->GetBoundingBoxAttributesPtr");
  KDN_CHECK_ASSERT(pBoundingBoxAttributes != NULL);

  const CATUnicodeString* const AttrNames[6] = {
      &pBoundingBoxAttributes->GetXMinAttr(), &pBoundingBoxAttributes->GetXMaxAttr(),
      &pBoundingBoxAttributes->GetYMinAttr(), &pBoundingBoxAttributes->GetYMaxAttr(),
      &pBoundingBoxAttributes->GetZMinAttr(), &pBoundingBoxAttributes->GetZMaxAttr()};
  double dLimits[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 6; i++) {
    const CATUnicodeString& usAttrName = *AttrNames[i];
    KDN_CHECK_ASSERT(usAttrName != "");
    CATUnicodeString usValue;
    hr = spINodeAttributes->GetStringAttributeValue(usAttrName, &usValue, FALSE, TRUE);
    if (FAILED(hr) || usValue == "") {
      // No box for this object: an answer, not a failure.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no value for '", usAttrName, "' -> no valid bounding box");
      KDN_RETURN_OK;
    }
    if (KDNStringUtil::ReadFiniteNumber(usValue, &dLimits[i]) != 1) {
      KDN_TRACE("'", usAttrName, "' holds no number: '", usValue, "'");
      KDN_RETURN_FAIL;
    }
  }
  pMathBox->SetExtremities(dLimits[0], dLimits[1], dLimits[2], dLimits[3], dLimits[4], dLimits[5]);
  *pbBoxIsValid = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::CompareBoundingBoxInfo(const CATMathBox& iMathBox1, const CATMathBox& iMathBox2,
                                            unsigned char* pbEqual) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::CompareBoundingBoxInfo");
  KDN_CHECK_ASSERT(pbEqual != NULL);
  *pbEqual = FALSE;

  // An empty box has no limits: its limits stay 0 in the trace lines.
  InfoUtilBoxLimits One, Two;
  const HRESULT hr1 = One.Read(iMathBox1);
  const HRESULT hr2 = Two.Read(iMathBox2);
  unsigned char bEqual = TRUE;
  if (FAILED(hr1) || FAILED(hr2)) {
    // Two empty boxes are equal, an empty and a non-empty one are not.
    bEqual = FAILED(hr1) && FAILED(hr2) ? TRUE : FALSE;
  } else {
    // A closed band around each limit of the second box; a NaN lies in none.
    for (int i = 0; i < 6 && bEqual; i++) {
      if (!(One.d[i] >= Two.d[i] - kBoundingBoxTolerance && One.d[i] <= Two.d[i] + kBoundingBoxTolerance))
        bEqual = FALSE;
    }
  }
  *pbEqual = bEqual;
  if (bEqual) {
    InfoUtilTraceBoxLimits("KDNInfoUtil::CompareBoundingBoxInfo -> equal:[", One);
  } else {
    KDN_TRACE_LINE("KDNInfoUtil::CompareBoundingBoxInfo -> bounding boxes not equal:");
    InfoUtilTraceBoxLimits("one:[", One);
    InfoUtilTraceBoxLimits("two:[", Two);
  }
  KDN_RETURN_OK;
}
