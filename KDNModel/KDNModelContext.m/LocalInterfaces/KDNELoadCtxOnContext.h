#ifndef KDNELoadCtxOnContext_h
#define KDNELoadCtxOnContext_h
// The load context: data extension of "KDNContext" implementing KDNILoadCtx,
// with a generic attribute store of its own (KDNECtxOnCtx).
//
// The bookkeeping of one load: the files downloaded (PDM key to CATIA file
// name), the expansions made and their results, the file nodes waiting for
// the next transfer, the instance names added under a parent part number and
// the editors of documents opened in new windows.
//
// Expansion key: the source key (one node's PDM key, or the keys of a node
// list joined by "|"), "||", the relation class, "|", "true" or "false" for
// left to right, "|", the first and "|", the second extra part. The
// expansion's level ("SingleLevel" or "MultiLevel") is stored with it but is
// not part of the key: a stored expansion answers a question of either level.
// A backslash or "|" inside a PDM key, the relation class or an extra part
// is written with a backslash in front, so that two expansions never share
// a key; a key of pieces without either reads as above.
//
// Going away, the extension sets the process's in-load flag to false
// (KDNGlobVarsUtil::SetIsInLoadProcess), also while another load context
// is still alive.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNECtxOnCtx.h"
#include "KDNHashTableStringListValue.h"
#include "KDNILoadCtx.h"

class KDNELoadCtxOnContext : public KDNECtxOnCtx, public KDNILoadCtx {
  CATDeclareClass;

 public:
  KDNELoadCtxOnContext();
  ~KDNELoadCtxOnContext() override;

  KDN_CTX_GENERIC_OPERATIONS

  HRESULT AddToDownloadedFiles(const CATListValCATBaseUnknown_var& DownloadedFilePdmObjs) override;
  HRESULT RemoveAlreadyDownloadedFiles(CATListValCATBaseUnknown_var* pFilePdmObjsToDownload) override;
  HRESULT AddToAdditionalFilesToBeDownloaded(const CATListValCATBaseUnknown_var& FilePdmObjs) override;
  HRESULT GetAndClearAdditionalFilesToBeDownloaded(
      CATListValCATBaseUnknown_var* pAdditionalFilesToBeDownloadedPdmObjNodes) override;
  HRESULT AddAdditionalKnownInstance(const CATUnicodeString& usParentPartNumber,
                                     const CATUnicodeString& usInstancename) override;
  HRESULT GetAdditionalKnownInstances(const CATUnicodeString& usParentPartNumber,
                                      CATListValCATUnicodeString* pAdditionalKnownInstancenames) override;
  HRESULT AddNewEditor(const CATBaseUnknown_var& spEditorOnNewWindow) override;
  HRESULT GetEditorListOnNewWindows(CATListValCATBaseUnknown_var* pEditorListOnNewWindows) override;
  HRESULT AddToExpansionSet(const CATListValCATBaseUnknown_var& SourcePdmNodes, const CATUnicodeString& usRelClass,
                            CATBoolean bLeftToRight, const CATUnicodeString& usFirstExtraPart,
                            const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                            const CATListValCATBaseUnknown_var& ResultPdmObjs,
                            const CATListValCATBaseUnknown_var& ExtraPdmNodes) override;
  HRESULT AddToExpansionSet(const KDNIPdmNode_var& spIPdmNodeOnSource, const CATUnicodeString& usRelClass,
                            CATBoolean bLeftToRight, const CATUnicodeString& usFirstExtraPart,
                            const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                            const CATListValCATBaseUnknown_var& ResultPdmObjs,
                            const CATListValCATBaseUnknown_var& ExtraPdmNodes) override;
  HRESULT IsInExpansionSet(const CATListValCATBaseUnknown_var& SourcePdmNodes, const CATUnicodeString& usRelClass,
                           CATBoolean bLeftToRight, const CATUnicodeString& usFirstExtraPart,
                           const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand, CATBoolean* pbIsInSet,
                           CATListValCATBaseUnknown_var* pPdmObjs,
                           CATListValCATBaseUnknown_var* pExtraPdmNodes) override;
  HRESULT IsInExpansionSet(const KDNIPdmNode_var& spIPdmNodeOnSource, const CATUnicodeString& usRelClass,
                           CATBoolean bLeftToRight, const CATUnicodeString& usFirstExtraPart,
                           const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand, CATBoolean* pbIsInSet,
                           CATListValCATBaseUnknown_var* pPdmObjs,
                           CATListValCATBaseUnknown_var* pExtraPdmNodes) override;
  HRESULT GetExpandResultSet() override;

  // Not on the interface: the forms the interface operations are built on.
  HRESULT AddToDownloadedFilesSet(const CATUnicodeString& usFilePdmKey, const CATUnicodeString& usFileName);
  HRESULT IsInDownloadedFilesSet(const CATUnicodeString& usFilePdmKey, CATBoolean* pbIsInSet,
                                 CATUnicodeString* pusFileName);
  HRESULT ExpandInformationToKeyString(const CATUnicodeString& usSourceObjPdmKeyInfo,
                                       const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                       const CATUnicodeString& usFirstExtraPart,
                                       const CATUnicodeString& usSecondExtraPart, CATUnicodeString* pusKey);
  HRESULT AddToExpansionSet(const CATUnicodeString& usSourceObjPdmKeyInfo, const CATUnicodeString& usRelClass,
                            CATBoolean bLeftToRight, const CATUnicodeString& usFirstExtraPart,
                            const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                            const CATListValCATBaseUnknown_var& ResultPdmObjs,
                            const CATListValCATBaseUnknown_var& ExtraPdmNodes);
  HRESULT IsInExpansionSet(const CATUnicodeString& usSourceObjPdmKeyInfo, const CATUnicodeString& usRelClass,
                           CATBoolean bLeftToRight, const CATUnicodeString& usFirstExtraPart,
                           const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand, CATBoolean* pbIsInSet,
                           CATListValCATBaseUnknown_var* pPdmObjs, CATListValCATBaseUnknown_var* pExtraPdmNodes);
  void PrintDownloadedFilesInfoHt(const CATUnicodeString& usLabel);

 private:
  KDNELoadCtxOnContext(const KDNELoadCtxOnContext&) = delete;
  KDNELoadCtxOnContext& operator=(const KDNELoadCtxOnContext&) = delete;

  CATHashTabKDNHashTableStringValue m_DownloadedFilesInfoHt;
  CATHashTabKDNHashTableStringValue m_ExpansionSetHt;
  CATHashTabKDNHashTableCatBaseUnknownListValue m_ExpandResultPdmObjsHt;
  CATHashTabKDNHashTableCatBaseUnknownListValue m_ExpandResultExtraNodesHt;
  CATHashTabKDNHashTableStringListValue m_AdditionalKnownInstancesHt;
  CATListValCATBaseUnknown_var m_EditorListOnNewWindows;
  CATListValCATBaseUnknown_var m_AdditionalFilesToBeDownloadedPdmObjNodes;
  CATBoolean m_bLogPdmUpdFileInfoInPerfLog;
};

#endif
