#ifndef KDNStubLoadCtx_h
#define KDNStubLoadCtx_h
// KDNILoadCtx with every method answering E_NOTIMPL (lookups report "not
// found", the rest do nothing): the base of the load-context fakes of tests,
// which override what they exercise. It is no late type of its own: each
// fake declares and registers itself.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNIInfoNode.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"

class KDNStubLoadCtx : public KDNILoadCtx {
 public:
  HRESULT GetAndClearAdditionalFilesToBeDownloaded(CATListValCATBaseUnknown_var*) override { return E_NOTIMPL; }
  HRESULT GetNvSetData(const CATUnicodeString&, CATListValCATUnicodeString*, CATListValCATBaseUnknown_var*) override {
    return E_NOTIMPL;
  }
  HRESULT GetAttr(const CATUnicodeString&, const CATUnicodeString&, CATBaseUnknown_var*) override { return E_NOTIMPL; }
  HRESULT SetAttr(const CATUnicodeString&, const CATUnicodeString&, const CATBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  HRESULT SetAttr(const CATUnicodeString&, const CATListValCATBaseUnknown_var&) override { return E_NOTIMPL; }
  HRESULT SetAttr(const CATUnicodeString&, const CATBaseUnknown_var&) override { return E_NOTIMPL; }
  HRESULT SetAttr(const CATUnicodeString&, const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString&, CATListValCATBaseUnknown_var*) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString&, CATBaseUnknown_var*) override { return E_NOTIMPL; }
  HRESULT GetAttr(const CATUnicodeString&, CATUnicodeString*) override { return E_NOTIMPL; }
  CATUnicodeString GetAttrVal(const CATUnicodeString&, CATBoolean* pbFound) override {
    if (pbFound) *pbFound = FALSE;
    return CATUnicodeString();
  }
  HRESULT SetNvAttr(const CATUnicodeString&, const CATUnicodeString&, const CATUnicodeString&) override {
    return E_NOTIMPL;
  }
  HRESULT GetNvAttr(const CATUnicodeString&, const CATUnicodeString&, CATUnicodeString*) override { return E_NOTIMPL; }
  CATUnicodeString GetNvAttrVal(const CATUnicodeString&, const CATUnicodeString&, CATBoolean* pbFound) override {
    if (pbFound) *pbFound = FALSE;
    return CATUnicodeString();
  }
  void PrintAttrs(const CATUnicodeString&, const CATUnicodeString&) override {}
  HRESULT SetNodeAttr(const CATUnicodeString&, const KDNIInfoNode_var&) override { return E_NOTIMPL; }
  HRESULT GetNodeAttr(const CATUnicodeString&, CATBaseUnknown_var*) override { return E_NOTIMPL; }
  KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString&, CATBoolean* pbFound) override {
    if (pbFound) *pbFound = FALSE;
    return KDNIInfoNode_var();
  }
  void NewContextId() override {}
  void SetDestructorCheckActivation(CATBoolean) override {}
  HRESULT SetInfo(const CATUnicodeString&, int) override { return E_NOTIMPL; }
  CATUnicodeString ToString() override { return "stub load context"; }
  void LogElapsedTimeSinceCreation(const CATUnicodeString&) override {}
  HRESULT AddToDownloadedFiles(const CATListValCATBaseUnknown_var&) override { return E_NOTIMPL; }
  HRESULT RemoveAlreadyDownloadedFiles(CATListValCATBaseUnknown_var*) override { return E_NOTIMPL; }
  HRESULT AddToAdditionalFilesToBeDownloaded(const CATListValCATBaseUnknown_var&) override { return E_NOTIMPL; }
  HRESULT AddAdditionalKnownInstance(const CATUnicodeString&, const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetAdditionalKnownInstances(const CATUnicodeString&, CATListValCATUnicodeString*) override {
    return E_NOTIMPL;
  }
  HRESULT AddNewEditor(const CATBaseUnknown_var&) override { return E_NOTIMPL; }
  HRESULT GetEditorListOnNewWindows(CATListValCATBaseUnknown_var*) override { return E_NOTIMPL; }
  HRESULT AddToExpansionSet(const CATListValCATBaseUnknown_var&, const CATUnicodeString&, CATBoolean,
                            const CATUnicodeString&, const CATUnicodeString&, CATBoolean,
                            const CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  HRESULT AddToExpansionSet(const KDNIPdmNode_var&, const CATUnicodeString&, CATBoolean, const CATUnicodeString&,
                            const CATUnicodeString&, CATBoolean, const CATListValCATBaseUnknown_var&,
                            const CATListValCATBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  HRESULT IsInExpansionSet(const CATListValCATBaseUnknown_var&, const CATUnicodeString&, CATBoolean,
                           const CATUnicodeString&, const CATUnicodeString&, CATBoolean, CATBoolean*,
                           CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*) override {
    return E_NOTIMPL;
  }
  HRESULT IsInExpansionSet(const KDNIPdmNode_var&, const CATUnicodeString&, CATBoolean, const CATUnicodeString&,
                           const CATUnicodeString&, CATBoolean, CATBoolean*, CATListValCATBaseUnknown_var*,
                           CATListValCATBaseUnknown_var*) override {
    return E_NOTIMPL;
  }
  HRESULT GetExpandResultSet() override { return E_NOTIMPL; }
};

#endif
