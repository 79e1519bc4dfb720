#ifndef KDNILoadCtx_h
#define KDNILoadCtx_h
// The context of a load: files already downloaded and still to download, additional
// known instances, editors of new windows and the expansion set. Begins with the
// operations of KDNICtx, in the same order. Implemented on the late type KDNContext.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "KDNIInfoNode.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class KDNIPdmNode_var;

extern ExportedByKDNInterfaces const IID IID_KDNILoadCtx;

class ExportedByKDNInterfaces KDNILoadCtx : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The operations of KDNICtx, in the same order.
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                          const CATBaseUnknown_var& spBaseUnknownOnNvSetValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATListValCATBaseUnknown_var& AttrValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATBaseUnknown_var& spAttrValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATUnicodeString& usAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                          CATBaseUnknown_var* pspBaseUnknownOnNvSetValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName,
                          CATListValCATBaseUnknown_var* pAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) = 0;
  virtual CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) = 0;
  virtual HRESULT SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                            const CATUnicodeString& usNvValue) = 0;
  virtual HRESULT GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                            CATUnicodeString* pusNvValue) = 0;
  virtual CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName,
                                        const CATUnicodeString& usNvKey, CATBoolean* pbFound) = 0;
  virtual HRESULT GetNvSetData(const CATUnicodeString& usAttrName,
                               CATListValCATUnicodeString* pNvNames,
                               CATListValCATBaseUnknown_var* pNvValues) = 0;
  virtual void PrintAttrs(const CATUnicodeString& usKeyPrefix,
                          const CATUnicodeString& usHeading) = 0;
  virtual HRESULT SetNodeAttr(const CATUnicodeString& usAttrName,
                              const KDNIInfoNode_var& spIInfoNode) = 0;
  virtual HRESULT GetNodeAttr(const CATUnicodeString& usAttrName,
                              CATBaseUnknown_var* pspIInfoNode) = 0;
  virtual KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString& usAttrName,
                                          CATBoolean* pbFound) = 0;
  virtual void NewContextId() = 0;
  virtual void SetDestructorCheckActivation(CATBoolean bActive) = 0;
  virtual HRESULT SetInfo(const CATUnicodeString& usInfo, int iNumber) = 0;
  virtual CATUnicodeString ToString() = 0;
  virtual void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) = 0;

  // Own operations.
  virtual HRESULT AddToDownloadedFiles(
      const CATListValCATBaseUnknown_var& DownloadedFilePdmObjs) = 0;
  virtual HRESULT RemoveAlreadyDownloadedFiles(
      CATListValCATBaseUnknown_var* pFilePdmObjsToDownload) = 0;
  virtual HRESULT AddToAdditionalFilesToBeDownloaded(
      const CATListValCATBaseUnknown_var& FilePdmObjs) = 0;
  virtual HRESULT GetAndClearAdditionalFilesToBeDownloaded(
      CATListValCATBaseUnknown_var* pAdditionalFilesToBeDownloadedPdmObjNodes) = 0;
  virtual HRESULT AddAdditionalKnownInstance(const CATUnicodeString& usParentPartNumber,
                                             const CATUnicodeString& usInstancename) = 0;
  virtual HRESULT GetAdditionalKnownInstances(
      const CATUnicodeString& usParentPartNumber,
      CATListValCATUnicodeString* pAdditionalKnownInstancenames) = 0;
  virtual HRESULT AddNewEditor(const CATBaseUnknown_var& spEditorOnNewWindow) = 0;
  virtual HRESULT GetEditorListOnNewWindows(
      CATListValCATBaseUnknown_var* pEditorListOnNewWindows) = 0;
  virtual HRESULT AddToExpansionSet(const CATListValCATBaseUnknown_var& SourcePdmNodes,
                                    const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                    const CATUnicodeString& usFirstExtraPart,
                                    const CATUnicodeString& usSecondExtraPart,
                                    CATBoolean bMultiExpand,
                                    const CATListValCATBaseUnknown_var& ResultPdmObjs,
                                    const CATListValCATBaseUnknown_var& ExtraPdmNodes) = 0;
  virtual HRESULT AddToExpansionSet(const KDNIPdmNode_var& spIPdmNodeOnSource,
                                    const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                    const CATUnicodeString& usFirstExtraPart,
                                    const CATUnicodeString& usSecondExtraPart,
                                    CATBoolean bMultiExpand,
                                    const CATListValCATBaseUnknown_var& ResultPdmObjs,
                                    const CATListValCATBaseUnknown_var& ExtraPdmNodes) = 0;
  virtual HRESULT IsInExpansionSet(const CATListValCATBaseUnknown_var& SourcePdmNodes,
                                   const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                   const CATUnicodeString& usFirstExtraPart,
                                   const CATUnicodeString& usSecondExtraPart,
                                   CATBoolean bMultiExpand, CATBoolean* pbIsInSet,
                                   CATListValCATBaseUnknown_var* pPdmObjs,
                                   CATListValCATBaseUnknown_var* pExtraPdmNodes) = 0;
  virtual HRESULT IsInExpansionSet(const KDNIPdmNode_var& spIPdmNodeOnSource,
                                   const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                   const CATUnicodeString& usFirstExtraPart,
                                   const CATUnicodeString& usSecondExtraPart,
                                   CATBoolean bMultiExpand, CATBoolean* pbIsInSet,
                                   CATListValCATBaseUnknown_var* pPdmObjs,
                                   CATListValCATBaseUnknown_var* pExtraPdmNodes) = 0;
  virtual HRESULT GetExpandResultSet() = 0;
};

CATDeclareHandler(KDNILoadCtx, CATBaseUnknown);

#endif
