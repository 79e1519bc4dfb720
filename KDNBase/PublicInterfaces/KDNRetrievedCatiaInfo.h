#ifndef KDNRetrievedCatiaInfo_h
#define KDNRetrievedCatiaInfo_h
// What the update data collection found in CATIA for one product of an
// update: its document, the PDM node of its CATIA file, the relations to
// create, catalogue identifiers, changed CATIA properties and the
// transformation information of its children. The fields are public.
//
// The record does not own the document or the transformations: copies share
// them, and the destructor releases only the two handles. Two records are
// equal when their document keys are equal.

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNIPdmNode.h"

class CATDocument;

class KDNRetrievedCatiaInfo {
 public:
  KDNRetrievedCatiaInfo();
  KDNRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& iOther);
  KDNRetrievedCatiaInfo& operator=(const KDNRetrievedCatiaInfo& iOther);
  ~KDNRetrievedCatiaInfo();

  // Writes the record to the trace (trace gate); always succeeds.
  HRESULT Print() const;

  int operator==(const KDNRetrievedCatiaInfo& iOther) const;
  int operator!=(const KDNRetrievedCatiaInfo& iOther) const;

  CATUnicodeString m_usDocumentKey;              // the record's identity
  CATIProduct_var m_spIProductOnPsnNode;                  // the product the data belongs to
  KDNIPdmNode_var m_spIPdmNodeOnCatiaFile;       // the PDM node of its CATIA file
  CATDocument* m_pDocPtrInSession;               // its document (not owned)
  KDNCatiaLinkInfo m_RelationsToCreate;          // the document's links
  CATListValCATUnicodeString m_CatalogPartIdentifiers;
  CATListValCATUnicodeString m_CatalogCadIdentifiers;
  CATListValKDNChangedCatiaPropertiesInfo m_ChangedCatiaProperties;
  unsigned char m_bChangedCatiaPropertiesFlag;   // given back with the changed properties
  CATListValCATBaseUnknown_var m_TrafoChildren;  // children whose placements were collected
  CATListPtrCATMathTransformation m_Trafos;      // their placements (not owned)
  CATListValKDNPartToPartRelInstanceInfo m_PartToPartRelInstanceInfos;
  // The name-value sets of the transformation information, written with
  // KDNStringUtil::ConvertHtToStringList (separators "@@@@@", "@@@@", "@@@").
  CATListValCATUnicodeString m_PropertySetStrings;
};

#endif
