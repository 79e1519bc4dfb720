#ifndef KDNAdditionalChildren_h
#define KDNAdditionalChildren_h
// The additional children of a sub-part synchronisation: children that a
// request must create or relate under a product, each with its PDM node, its
// placement, its relation type ("single", "multi", "newSingle", "newMulti"),
// its CATIA instance name, its part-to-part relation instance record and its
// CATIA properties. Children are numbered from 1.
//
// The record does not own the transformations and the CATIA-properties
// records: it keeps the pointers it is given, copies share them, and nothing
// here frees them.

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATRawCollPV.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

class KDNCatiaProperties;

class KDNAdditionalChildren {
 public:
  KDNAdditionalChildren() = default;
  KDNAdditionalChildren(const KDNAdditionalChildren& iOther) = default;
  KDNAdditionalChildren& operator=(const KDNAdditionalChildren& iOther) = default;
  ~KDNAdditionalChildren() = default;

  // Appends a child. A null node fails ("AdditionalChildrenKdnPdmNode"), so
  // do an empty relation type or instance name and a null properties record
  // (assertions); nothing is appended then. A null transformation is
  // accepted.
  HRESULT AppendAdditionalChild(const KDNIPdmNode_var& AdditionalChildrenKdnPdmNode,
                                CATMathTransformation* pAdditionalChildrenMathTransformation,
                                CATUnicodeString usAdditionalChildrenRelationType,
                                CATUnicodeString usAdditionalChildrenInstanceName,
                                const KDNPartToPartRelInstanceInfo& RelInstanceInfo,
                                KDNCatiaProperties* pCatiaProperties);
  // Child index (1 to Size): its node, transformation, relation type,
  // instance name, instance record and properties record. An index outside
  // the children is a plain failure (no error object), outputs untouched.
  HRESULT GetAdditionalChild(int index, KDNIPdmNode_var& spIPdmNode,
                             CATMathTransformation*& pAdditionalChildrenMathTransformation,
                             CATUnicodeString* pusAdditionalChildrenRelationType,
                             CATUnicodeString* pusAdditionalChildrenInstanceName,
                             KDNPartToPartRelInstanceInfo& RelInstanceInfo,
                             KDNCatiaProperties*& pCatiaProperties) const;
  int Size() const { return m_Nodes.Size(); }

 private:
  CATListValCATBaseUnknown_var m_Nodes;
  CATListPtrCATMathTransformation m_Trafos;
  CATListValCATUnicodeString m_RelationTypes;
  CATListValCATUnicodeString m_InstanceNames;
  CATListValKDNPartToPartRelInstanceInfo m_RelInstanceInfos;
  // Pointers to KDNCatiaProperties records, not owned.
  CATRawCollPV m_CatiaProperties;
};

#endif
