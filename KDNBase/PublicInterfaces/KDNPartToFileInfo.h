#ifndef KDNPartToFileInfo_h
#define KDNPartToFileInfo_h
// Parts grouped by the PDM tree that finds their CATIA files (the
// filtered-models tree the schema names for each part), one group per tree in
// the order the trees were first met, for a "getFilteredModelsForPartSet"
// request and for placing its answer under the right parts again.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNPartToFilePdmTreeInfo.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNPartToFileInfo {
 public:
  KDNPartToFileInfo();
  KDNPartToFileInfo(const KDNPartToFileInfo& iOther);
  KDNPartToFileInfo& operator=(const KDNPartToFileInfo& iOther);
  virtual ~KDNPartToFileInfo();

  // Adds the parts to the groups of their trees (groups already present stay
  // and grow). The first element decides: PDM part nodes (KDNIPdmObjNode) or
  // tree nodes (KDNIRepNode, grouped by the PDM node they show); anything else
  // fails ("spIRepNodeForTest"), and so does a later element of the other
  // kind. A part whose tree the schema cannot give is left out with the
  // warning "CouldNotRetrieveCatiaFilesRelatedToPart" in the information list.
  // A failure ends the call at that element; what was added before stays.
  HRESULT SetPartNodes(const CATListValCATBaseUnknown_var& PartNodes);
  HRESULT GetPartToFilePdmTreeInfoList(CATListValKDNPartToFilePdmTreeInfo* pPdmTreeInfos) const;

  // Replaces *pusXmlString with
  //   <partToFileInfo filter="<VariantFilterCondition>" >...groups...</partToFileInfo>
  // (the filter only when the PDM session has that setting). On failure the
  // text is unchanged.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString);

 private:
  CATListValKDNPartToFilePdmTreeInfo m_PartToFilePdmTreeInfos;
};

#endif
