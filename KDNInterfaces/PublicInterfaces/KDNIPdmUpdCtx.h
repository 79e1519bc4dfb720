/*
 * Declares the abstract interface through which the steps of one update share state: one step
 * stores flags, nodes, names and messages, and a later step reads them back. The methods are pure
 * virtual, so the data lives in the implementing object and callers reach it through the handler
 * class generated after the interface. Many operations form pairs, and a getter has something to
 * return only after its Set or Add call has run. Results come either as an HRESULT with output
 * pointers or as a bare value, and the two styles must be tested differently.
 */
#ifndef KDNIPdmUpdCtx_h
#define KDNIPdmUpdCtx_h
// The context of an update of the PDM server from CATIA: duplicate processing,
// cancellation, dialog attribute values, server exception information, update
// information attributes, duplicate source and target nodes, renamed design tables,
// modified read-only products, node information before and after synchronisation,
// upload results, destructor checks and the frame window of the update. Begins with
// the operations of KDNICtx, in the same order; the update information attributes
// are a second name for the string and node attributes of that store.
// Implemented on the late type KDNContext.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "KDNIInfoNode.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

// These types appear below only as pointers or references, so a forward declaration is enough; a
// source file that creates or opens one must include its own header. KDNIInfoNode_var is
// different: it is returned by value, so callers need the complete type and its header is included
// above.
class CATDocument;
class CATFrmWindow;
class CATHashTabKDNHashTableStringValue;
class CATListValKDNPdmMessage;
class CATListValKDNPsnNodeForUpdate;
class KDNIPdmNode_var;
class KDNSchemaDataSource;

// A namespace-scope const has internal linkage by default. The extern makes this one shared
// symbol, which must be defined in exactly one source file of the module.
extern ExportedByKDNInterfaces const IID IID_KDNIPdmUpdCtx;

// CATBaseUnknown is a virtual base, so a static_cast from CATBaseUnknown down to this class does
// not compile. Get the interface through QueryInterface or by assigning to the handler. The
// declaration order fixes the virtual table: an operation inserted in the middle shifts the slots
// after it and forces a rebuild of the clients.
class ExportedByKDNInterfaces KDNIPdmUpdCtx : public virtual CATBaseUnknown {
  // Declares the interface's type information, which the matching CATImplementInterface in a
  // source file has to define.
  CATDeclareInterface;

 public:
  // The operations of KDNICtx, in the same order.
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                          const CATBaseUnknown_var& spBaseUnknownOnNvSetValue) = 0;
  // The type of the last argument selects the overload: a list, a single object or a string. The
  // string pair of name and value shares one type, so swapping the two compiles without a warning.
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATListValCATBaseUnknown_var& AttrValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATBaseUnknown_var& spAttrValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATUnicodeString& usAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                          CATBaseUnknown_var* pspBaseUnknownOnNvSetValue) = 0;
  // The overload follows from the type of the output pointer. A literal null fits the three
  // two-argument forms equally well and makes the call ambiguous, so pass a typed variable.
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName,
                          CATListValCATBaseUnknown_var* pAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) = 0;
  // Returns the value itself, so an attribute that is absent and one that holds an empty string
  // look the same in the result. Only pbFound separates them.
  virtual CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) = 0;
  virtual HRESULT SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                            const CATUnicodeString& usNvValue) = 0;
  virtual HRESULT GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                            CATUnicodeString* pusNvValue) = 0;
  virtual CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName,
                                        const CATUnicodeString& usNvKey, CATBoolean* pbFound) = 0;
  // The two lists belong together by index: the name at position i goes with the value at position
  // i, counting from 1 as CATIA lists do. The values arrive as object handlers, although SetNvAttr
  // takes a string value.
  virtual HRESULT GetNvSetData(const CATUnicodeString& usAttrName,
                               CATListValCATUnicodeString* pNvNames,
                               CATListValCATBaseUnknown_var* pNvValues) = 0;
  virtual void PrintAttrs(const CATUnicodeString& usKeyPrefix,
                          const CATUnicodeString& usHeading) = 0;
  virtual HRESULT SetNodeAttr(const CATUnicodeString& usAttrName,
                              const KDNIInfoNode_var& spIInfoNode) = 0;
  // The node comes back as a plain CATBaseUnknown_var. Assign it to a KDNIInfoNode_var and compare
  // that with NULL_var before use; GetNodeAttrVal spares the caller this conversion.
  virtual HRESULT GetNodeAttr(const CATUnicodeString& usAttrName,
                              CATBaseUnknown_var* pspIInfoNode) = 0;
  virtual KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString& usAttrName,
                                          CATBoolean* pbFound) = 0;
  virtual void NewContextId() = 0;
  virtual void SetDestructorCheckActivation(CATBoolean bActive) = 0;
  virtual HRESULT SetInfo(const CATUnicodeString& usInfo, int iNumber) = 0;
  virtual CATUnicodeString ToString() = 0;
  // The time counts from creation, not from the previous call. If two labels are logged at 3 s and
  // 5 s, the step between them took 2 s.
  virtual void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) = 0;

  // Own operations.
  virtual CATBoolean IsInDuplicateProcess() = 0;
  // Same name as the query above; the presence of an argument makes it the setter. It returns
  // void, so a caller cannot learn of a failure.
  virtual void IsInDuplicateProcess(CATBoolean bIsInDuplicateProcess) = 0;
  virtual CATBoolean IsCanceled() = 0;
  virtual void IsCanceled(const CATBoolean& bIsCanceled) = 0;
  virtual HRESULT SetPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes) = 0;
  virtual HRESULT AddToPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes,
                                               CATBoolean bAtFront) = 0;
  // Takes one node where the overload above takes a list. Its handler type is only forward
  // declared here, so the calling source needs the header of KDNIPdmNode.
  virtual HRESULT AddToPartsInDuplicateProcess(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                               CATBoolean bAtFront) = 0;
  virtual HRESULT GetPartsInDuplicateProcess(
      CATListValCATBaseUnknown_var* pPartPdmNodesForDuplicate) = 0;
  virtual HRESULT SetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo,
                                       CATBoolean bIsBeingDuplicated) = 0;
  virtual CATBoolean GetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo) = 0;
  // The list is passed by value: the callee gets its own copy of the handlers, and changes it
  // makes to the list do not reach the caller.
  virtual HRESULT SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone,
                                             CATDocument* pDrawingDocument,
                                             CATListValCATBaseUnknown_var Linked3DFiles) = 0;
  // Carries the two flags only. A caller that has a drawing or linked files to record needs the
  // four-argument form, and GetDupDrwLinked3DFilesInfo returns all four values together.
  virtual HRESULT SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone) = 0;
  virtual HRESULT GetDupDrwLinked3DFilesInfo(CATBoolean* pbProcessing, CATBoolean* pbStepDone,
                                             CATDocument** ppDrawingDocument,
                                             CATListValCATBaseUnknown_var* pLinked3DFiles) = 0;
  // usFileIdString is the key, so RetrieveDialogAttrVals must be given the same string. The two
  // nodes have the same type; if they are swapped here, the retrieved pair is swapped too, with no
  // compile error.
  virtual HRESULT SaveDialogAttrVals(const CATUnicodeString& usFileIdString,
                                     const CATBaseUnknown_var& spIInfoNodeForDlg,
                                     const CATBaseUnknown_var& spIInfoNodeForPartDlg) = 0;
  virtual HRESULT RetrieveDialogAttrVals(const CATUnicodeString& usFileIdString,
                                         CATBaseUnknown_var* pspIInfoNodeForDlg,
                                         CATBaseUnknown_var* pspIInfoNodeForPartDlg) = 0;
  // Takes no argument, and this interface declares no counterpart that switches the saving on
  // again.
  virtual void TempSwitchOffSaveDialogAttrVals() = 0;
  virtual void SetSoapExceptionInfoFromServer(const CATUnicodeString& usSoapExceptionInfo) = 0;
  virtual CATUnicodeString GetSoapExceptionInfoFromServer() = 0;
  // The result is a truth value, not an HRESULT. Do not wrap it in SUCCEEDED: TRUE is 1 and FALSE
  // is 0, and SUCCEEDED accepts both.
  virtual CATBoolean ServerSoapExcInfoAttrExists(
      const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) = 0;
  virtual void PrintUpdInfoAttrs(const CATUnicodeString& usKeyPrefix,
                                 const CATUnicodeString& usHeading) = 0;
  // The UpdInfo calls mirror the signatures of SetAttr, GetAttr, GetAttrVal and the node attribute
  // calls. With the shared store described at the top, a name used here is also taken for those
  // calls, so choose names that do not collide.
  virtual HRESULT SetUpdInfoAttr(const CATUnicodeString& usAttrName,
                                 const CATUnicodeString& usAttrValue) = 0;
  virtual HRESULT GetUpdInfoAttr(const CATUnicodeString& usAttrName,
                                 CATUnicodeString* pusAttrValue) = 0;
  virtual CATUnicodeString GetUpdInfoAttrVal(const CATUnicodeString& usAttrName,
                                             CATBoolean* pbFound) = 0;
  virtual HRESULT SetUpdInfoNodeAttr(const CATUnicodeString& usAttrName,
                                     const KDNIInfoNode_var& spIInfoNode) = 0;
  virtual HRESULT GetUpdInfoNodeAttr(const CATUnicodeString& usAttrName,
                                     CATBaseUnknown_var* pspIInfoNode) = 0;
  virtual KDNIInfoNode_var GetUpdInfoNodeAttrVal(
      const CATUnicodeString& usAttrName, CATBoolean* pbFound) = 0;
  virtual HRESULT ClearDuplicateInformation() = 0;
  virtual HRESULT SetSourcePsnNodeForDuplicate(const CATBaseUnknown_var& spIPsnNodeOnSource) = 0;
  virtual HRESULT GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspIPsnNodeOnSource) = 0;
  virtual HRESULT ClearSourcePsnNodeForDuplicate() = 0;
  // Supplies four of the five values that GetPdmNodesForDuplicate returns. The fifth, the target
  // part, comes from SetTargetPartPdmNodeForDuplicate, so a full set takes two calls.
  virtual HRESULT SetSourcePdmNodesForDuplicate(const CATBaseUnknown_var& spSourcePartPdmNode,
                                                const CATBaseUnknown_var& spSourceFilePdmNode,
                                                CATBoolean bDuplicateDelete,
                                                CATBoolean bDuplicateSupersede) = 0;
  virtual HRESULT SetTargetPartPdmNodeForDuplicate(
      const CATBaseUnknown_var& spTargetPartPdmNode) = 0;
  virtual HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode,
                                          CATBaseUnknown_var* pspSourceFilePdmNode,
                                          CATBaseUnknown_var* pspTargetPartPdmNode,
                                          CATBoolean* pbDuplicateDelete,
                                          CATBoolean* pbDuplicateSupersede) = 0;
  virtual void AddToCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) = 0;
  virtual CATBoolean IsInCatDrwNameListProcessedAtDuplicate(
      const CATUnicodeString& usCatDrwName) = 0;
  // Takes no name, so it addresses the list as a whole; a single drawing name cannot be withdrawn.
  virtual void RemoveCatDrwNameListProcessedAtDuplicate() = 0;
  virtual HRESULT SetNodesInUpdateParamsMultiJobListForCheckIn(
      const CATListValKDNPsnNodeForUpdate& PsnNodesInJobMultiList) = 0;
  virtual HRESULT GetNodesInUpdateParamsMultiJobListForCheckIn(
      CATListValKDNPsnNodeForUpdate* pPsnNodesInJobMultiList) = 0;
  // A one-way switch as far as this interface goes: it has no argument to turn the state off.
  virtual void SetMultiJobCheckInEnabled() = 0;
  virtual CATBoolean IsMultiJobCheckInEnabled() = 0;
  // The key is the path before the renaming. A caller must keep that old path to find the design
  // table again with GetRenamedDesignTable.
  virtual HRESULT AddRenamedDesignTable(const CATUnicodeString& usOrinalFullPath,
                                        const CATBaseUnknown_var& spPdmNodeOnDesignTable) = 0;
  virtual HRESULT GetRenamedDesignTable(const CATUnicodeString& usOrinalFullPath,
                                        CATBaseUnknown_var* pspPdmNodeOnDesignTable) = 0;
  // Passes a bare pointer, not a counted handler, so the pointer itself does not keep the data
  // source alive. The getter returns it directly, with no HRESULT to report a failure.
  virtual void SetCorrespondingPartDataSourcePtr(KDNSchemaDataSource* pDataSource) = 0;
  virtual KDNSchemaDataSource* GetCorrespondingPartDataSourcePtr() = 0;
  virtual HRESULT AddModifiedReadOnlyProducts(
      const CATListValCATUnicodeString& UnsavedReadOnlyProducts) = 0;
  // With bRemove this is more than a read, since it can also change what the context holds. Pass
  // FALSE when another step still needs the names.
  virtual HRESULT GetModifiedReadOnlyProducts(CATListValCATUnicodeString* pUnsavedReadOnlyProducts,
                                              CATBoolean bRemove) = 0;
  // The four AddNodeInfo calls take the same table type and differ only in the stage they stand
  // for. Calling the wrong one compiles, so check the stage at the call site.
  virtual HRESULT AddNodeInfoBeforePdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) = 0;
  virtual HRESULT AddNodeInfoAfterPdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) = 0;
  virtual HRESULT AddNodeInfoAfterLocalSave(const CATHashTabKDNHashTableStringValue& NodeInfo) = 0;
  virtual HRESULT AddFileUploadResult(const CATUnicodeString& usPdmKey,
                                      const CATUnicodeString& usFileName,
                                      const CATUnicodeString& usUploadResult,
                                      const CATUnicodeString& usUploadMessage) = 0;
  virtual HRESULT AddNodeInfoAfterPdmUpdate(const CATHashTabKDNHashTableStringValue& NodeInfo) = 0;
  // Problems are delivered in pFoundProblems, so inspect the list as well as the HRESULT.
  virtual HRESULT PerformDestructorChecks(const CATUnicodeString& usContext,
                                          CATBoolean bUploadCheck,
                                          CATListValKDNPdmMessage* pFoundProblems) = 0;
  // Has no window argument, so the moment of the call decides which window is recorded. Call it
  // before a step that may change the current window; GetSavedFrmWindowForUpdate then returns the
  // recorded one.
  virtual HRESULT SetCurrentFrmWindowForUpdate() = 0;
  virtual HRESULT GetSavedFrmWindowForUpdate(CATFrmWindow** ppSavedFrmWindow) = 0;
};

// Generates KDNIPdmUpdCtx_var, the handler that counts references for its user. It has to follow
// the class because it needs the complete interface.
CATDeclareHandler(KDNIPdmUpdCtx, CATBaseUnknown);

#endif
