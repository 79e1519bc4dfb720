#ifndef KDNPartToPartRelInstanceInfo_h
#define KDNPartToPartRelInstanceInfo_h
// The instances that one part-to-part PDM relation stands for in CATIA (a
// relation with several quantities places the same child part several
// times): the PDM relation node and, per instance, its CATIA transformation,
// its matrix index and its instance name, in three parallel lists.
//
// The record neither copies nor deletes the transformations: copies share
// them with their source, and whoever created them keeps them alive while
// any copy is in use.
//
// Two records are equal when they hold the same relation node (or both
// none), the same transformation pointers, matrix indices and instance names
// in the same order.

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmRelNode.h"

class KDNPartToPartRelInstanceInfo {
 public:
  KDNPartToPartRelInstanceInfo();
  KDNPartToPartRelInstanceInfo(const KDNPartToPartRelInstanceInfo& iOther);
  KDNPartToPartRelInstanceInfo& operator=(const KDNPartToPartRelInstanceInfo& iOther);
  virtual ~KDNPartToPartRelInstanceInfo();

  // E_FAIL (record unchanged) for a null handle.
  HRESULT SetPartToPartPdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode);
  // E_FAIL for a null pointer, and when no relation is stored (the output is
  // then null).
  HRESULT GetPartToPartPdmRelation(KDNIPdmRelNode_var* pspIPdmRelNode) const;

  // Appends one instance; E_FAIL (nothing appended) for a null transformation.
  HRESULT AppendTrafoMatrixInfo(CATMathTransformation* pTrafo, const int& iMatrixIndex,
                                const CATUnicodeString& usInstanceName);
  // Copies of the three lists; E_FAIL (outputs untouched) for a null pointer
  // or lists of different lengths.
  HRESULT GetTrafoMatrixInfos(CATListPtrCATMathTransformation* pTrafos, CATRawCollint* pMatrixIndices,
                              CATListValCATUnicodeString* pInstanceNames) const;

  // Appends the placements and instance names of all instances as one request
  // fragment: the matrix element (KDNPdmSessionUtil::GetCatiaMatrixTag) with
  // sixteen "a" children named by the matrix attribute prefix and "11" to
  // "44", each holding that element's values of all instances ("{v1}{v2}"),
  // then the properties element with the unit "1.0", the instance names and
  // the matrix indices (KDNCatiaProperties::ToXml). With bWithRelation set the
  // fragment is written inside the relation node's own element
  // (KDNIPdmRelNode::ToXml), which needs a relation. Any failure leaves the
  // output unchanged and fails with an internal error.
  HRESULT ToXml(CATUnicodeString* pusXmlString, unsigned char bWithRelation) const;

  // Writes the record to the trace (trace gate).
  void Print() const;

  int operator==(const KDNPartToPartRelInstanceInfo& iOther) const;
  int operator!=(const KDNPartToPartRelInstanceInfo& iOther) const;

 private:
  KDNIPdmRelNode_var m_spIPdmRelNodeOnPartToPartPdmRelation;
  CATListPtrCATMathTransformation m_Trafos;
  CATRawCollint m_MatrixIndices;
  CATListValCATUnicodeString m_InstanceNames;
};

#endif
