#ifndef KDNPsnNodeForUpdate_h
#define KDNPsnNodeForUpdate_h
// The record of one thing "update PDM" writes to the PDM server: a reference
// product of the CATIA product structure with the instances of it that were
// found, or a CATIA document known only by its path.
//
// Records travel by value: copying copies every member (handles share their
// objects, lists and texts are copied).

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"

class KDNPsnNodeForUpdate {
 public:
  explicit KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx);
  KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx, int iIndex);
  KDNPsnNodeForUpdate(const KDNPsnNodeForUpdate& iOther);
  KDNPsnNodeForUpdate& operator=(const KDNPsnNodeForUpdate& iOther);
  virtual ~KDNPsnNodeForUpdate();

  // Equal when both designate the same reference product (two null references
  // count as the same) and hold equal instance lists; nothing else counts.
  int operator==(const KDNPsnNodeForUpdate& iOther) const;
  int operator!=(const KDNPsnNodeForUpdate& iOther) const { return !(*this == iOther); }

  // The document's path and file name; either output may be null. Succeeds.
  HRESULT GetDocumentFileInformation(CATUnicodeString* pusDocumentFilePath,
                                     CATUnicodeString* pusDocumentFileName) const;
  // Replaces the list's content by the record's instances.
  HRESULT GetInstanceNodeList(CATListValCATBaseUnknown_var* pInstanceNodes) const;
  KDNIPdmUpdCtx_var GetUpdateContext() const { return m_spIPdmUpdCtx; }

  int GetIndex() const { return m_Index; }
  void SetIndex(int iIndex) { m_Index = iIndex; }
  CATBoolean IsSavedInExMap() const { return m_bIsSavedInExMap; }
  void SetIsSavedInExMap(CATBoolean bIsSaved) { m_bIsSavedInExMap = bIsSaved; }

  // The one-line trace text: with bDetailed the labels of the reference, the
  // first instance and the PDM file node, the PDM file name and the document
  // path ("<ref> / <instance> / [<file node>] /[<file name>] / [<path>]");
  // without, the label of the PDM file node alone.
  CATUnicodeString ToString(const CATBoolean& bDetailed) const;

 private:
  // The PDM file object of the record's CATIA file, through the product link
  // of the first instance or of the reference; E_FAIL without an error when
  // there is none.
  HRESULT GetCorrespondingCatiaFilePdmNodeFromLink(KDNIPdmNode_var* pspIPdmNode) const;

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATBaseUnknown_var m_spIProductOnReference;
  CATListValCATBaseUnknown_var m_PsnInstanceNodes;
  CATUnicodeString m_usDocumentFilePath;
  CATUnicodeString m_usDocumentFileName;
  CATUnicodeString m_usPdmFileObjInfo;
  int m_Index;
  CATBoolean m_bIsSavedInExMap;
};

#endif
