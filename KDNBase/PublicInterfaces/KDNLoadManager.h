#ifndef KDNLoadManager_h
#define KDNLoadManager_h
// The load registry: the process-wide memory of what the session brought from
// the PDM server into CATIA. One object, g_KDNLoadManager, built when the base
// library loads. Main thread only: it takes no lock.
//
// Links map a CATIA-side key to the PDM key of a node:
//   part number      -> PDM part              (m_PartNumberToPdmPartHashTable)
//   PDM object name  -> PDM part              (m_PdmObjNameToPdmPartHashTable)
//   part number      -> CATIA file object     (m_PartNumberToPdmFileHashTable)
//   CATIA file name  -> CATIA file object     (m_FileNameToPdmFileHashTable)
//   PDM object name  -> CATIA file object     (m_PdmObjNameToPdmFileHashTable)
//   instance info    -> structure relation    (m_InstanceInfoToPdmRelHashTable)
// A PDM object name is the file name without extension, "/", the PDM class;
// an instance info the parent part number, "/", the instance name. A parent
// part number holding "/" cannot form an instance info (it would be read back
// with another parent) and is refused with the assertion error.
//
// The PDM-key index records, per PDM key, every CATIA-side key linked to it:
// for part and file links one name per link (the link kind, ":", the
// CATIA-side key) whose value is the CATIA-side key; for relations the list
// of instance infos. Removing or re-pointing all links of a key therefore
// reaches every one of them. The index of part and file links is not saved;
// a restore rebuilds both indexes from the restored link tables.
//
// Per-node attribute sets (reference, instance, file; persistent and
// temporary) and the CATIA attribute sets of nodes hold small named values.
// They are handed out as copies only: no pointer into the registry outlives a
// clean-up.
//
// Saved with the client session as one element "ht" (WriteToXml), restored
// by LoadFromXml. The restore is all or nothing: a table element missing or
// repeated, an entry of another form than its table's, an entry without its
// attributes or a key met twice is refused with the assertion error and the
// registry stays as it was. Values are written escaped once; tab, line feed
// and carriage return are kept as character references, any other control
// character fails the save.
//
// Results: S_OK (also when there is nothing to do), E_FAIL with the internal
// error (KDNErrorUtil.h) set, or, where said, a plain failure (E_FAIL, no
// error object).

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSetValCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNLoadMode.h"
#include "KDNRemovedRootLinks.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncReason.h"

class KDNDebugUtil;

class CATDocument;
class CATIDOMElement_var;
class CATIEditor_var;
class CATIProduct_var;
class KDNILoadCtx_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class KDNIPdmUpdCtx_var;
class KDNIRepNode_var;

class KDNLoadManager {
 public:
  KDNLoadManager();
  virtual ~KDNLoadManager();

  // ---- lifecycle ----
  // Empties every container (results of the single steps not looked at).
  void Init();
  // Empties every container.
  HRESULT CleanAllHashtables();
  // Empties the temporary reference, instance and file attribute sets.
  HRESULT CleanTemporaryHashtables();
  // Whether the setting "LogPdmUpdFileInfoInPerfLog" is "true" (any case);
  // read once, on first use, so that building the registry while the library
  // loads does not need the schema.
  unsigned char LogsFileInfoInPerfLog();

  // ---- saving and restoring ----
  // Appends the element "ht" (the string is not cleared). A value holding a
  // control character other than tab, line feed or carriage return fails the
  // save, appending nothing.
  HRESULT WriteToXml(CATUnicodeString* pusXml);
  // Rebuilds the registry from the element "ht"; all or nothing (above).
  HRESULT LoadFromXml(const CATIDOMElement_var& spIDOMElementOnHt);
  // The whole registry into the trace; always S_OK.
  HRESULT PrintAttributes();

  // ---- registering loaded items ----
  // Registers the CATIA file node: its PDM object name; with a part number
  // (given, or from the node) also the part number, the node's CATIA
  // part-number attribute and, with independent file names, the file name.
  // Without part number and product a given part node is linked to the PDM
  // object name. A file already loaded in another version (load context)
  // gets no link. The product is not used yet beyond the links above.
  HRESULT AddCatiaFilePdmItem(const KDNIPdmNode_var& spIPdmNodeOnFile, CATIProduct_var* pspIProduct,
                              const CATUnicodeString& usCatiaPartNumber, const KDNIPdmNode_var& spIPdmNodeOnPart,
                              KDNILoadCtx_var* pspILoadCtx);
  // AddCatiaFilePdmItem for each node (drawings without part number); stops
  // at the first failure.
  HRESULT LoadPdmNodeInfos(KDNILoadCtx_var* pspILoadCtx, const CATListValCATBaseUnknown_var& PdmNodes);
  // Links the part's CATIA part number to its key. A node without key: S_OK,
  // nothing done; not an object node, not a part or no part number: a plain
  // failure.
  HRESULT AddPartPdmItem(const KDNIPdmNode_var& spIPdmNodeOnPart);
  // Links the instance info of the parent part number and the instance name
  // to the relation's key, first removing the link of the other name when
  // the two differ.
  HRESULT AddStructurePdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode, const CATUnicodeString& usParentPartNumber,
                                  const CATUnicodeString& usInstanceName, const CATUnicodeString& usOtherInstanceName);
  // Links every instance name the relation carries under its parent part
  // number (product null), or the instance info of the product instance.
  HRESULT AddStructurePdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode, const CATIProduct_var& spIProduct);
  // The same for a product instance whose attributes were read already
  // (KDNPsnTreeUtil::GetInstanceAttributes: the father's part number, the
  // instance name, the plain instance name and the embedded-instance flag).
  HRESULT AddStructurePdmRelationOfInstance(const KDNIPdmRelNode_var& spIPdmRelNode,
                                            const CATUnicodeString& usParentPartNumber,
                                            const CATUnicodeString& usInstanceName,
                                            const CATUnicodeString& usPlainInstanceName, unsigned char bEmbedded);
  // Remembers the PDM key of the tree node's file (part-to-file relation to
  // delete).
  HRESULT AddPartToFileRelToDelete(const KDNIRepNode_var& spIRepNode);

  // ---- finding PDM files and parts ----
  HRESULT CheckPdmObjNameToFileLink(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPdmObjName,
                                    unsigned char* pbLinkExists, unsigned char* pbNodeExists,
                                    KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT GetPdmFileForPdmObjName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPdmObjName,
                                  KDNIPdmNode_var* pspIPdmNodeOnFile, unsigned char bTrace,
                                  KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT GetPdmFileForFileName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileName,
                                KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT GetPdmFileForPartNumber(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPartNumber,
                                  KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT CheckPdmObjNameToPartLink(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPdmObjName,
                                    unsigned char* pbLinkExists, unsigned char* pbNodeExists,
                                    KDNIPdmNode_var* pspIPdmNodeOnPart);
  HRESULT GetPdmPartForPdmObjName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPdmObjName,
                                  KDNIPdmNode_var* pspIPdmNodeOnPart, unsigned char bTrace);
  HRESULT GetPdmPartForPartNumber(const CATUnicodeString& usPartNumber, KDNIPdmNode_var* pspIPdmNodeOnPart);
  // The structure relation of an instance info. A relation that lost its
  // left or right object is removed from the PDM graph (and so from the
  // registry) and the look-up fails without an error. Every failure leaves
  // the relation handle null.
  HRESULT GetPdmRelationForInstance(const CATUnicodeString& usInstanceInfo,
                                    KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation);
  HRESULT GetPdmRelationForInstance(const CATUnicodeString& usParentPartNumber,
                                    const CATUnicodeString& usChildInstanceName,
                                    KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation);
  HRESULT GetPdmRelationForInstance(const CATIProduct_var& spIProductOnInstance,
                                    KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation);
  // ---- look-ups kept for a run ----
  // While a run holds a LookUpRun (runs may nest), the answers of
  // GetSyncIsNecessary by part number, of GetIgnoreAtUpdateInst by instance
  // (see KeptIgnoreAtUpdateInst), of the file look-up by part number
  // without an update context (GetPdmFileForPartNumber,
  // HasPdmFileLinkForPartNumber) and the relation node an instance info is
  // linked to (GetPdmRelationForInstance; whether the relation still has
  // both ends is asked every time) are kept and given again. Every change of
  // the registry's links or attributes, and every change of the PDM graph
  // (NotePdmGraphChange, called by the node containers whenever their table
  // of nodes changes), drops what was kept. Callers ask under the part
  // number they read anew, so a renamed product is asked about under its new
  // name. A look-up that finds a link without its node is not kept. The end
  // of the outermost run drops everything.
  class LookUpRun {
   public:
    LookUpRun();
    ~LookUpRun();
    LookUpRun(const LookUpRun&) = delete;
    LookUpRun& operator=(const LookUpRun&) = delete;
  };
  static void NotePdmGraphChange();
  // The same for the node of that key only (it entered, left or was
  // replaced in its container's table).
  static void NotePdmGraphChange(const CATUnicodeString& usNodeKey);
  // The changes of the registry's links and attributes and of the PDM graph
  // noted so far: an equal count means nothing of them changed in between.
  static unsigned long ChangeCount();
  // Whether a run keeps look-ups now.
  unsigned char KeepsLookUps() const { return m_iLookUpRuns > 0 ? 1 : 0; }
  // Whether the document of a product must be sent to PDM, kept for the run
  // per product (the object itself, so an instance and its reference are
  // asked about apart), with what its answer read (DocumentReads). An answer
  // is dropped by every change of the registry's links and attributes, and
  // by every change that may concern anything it read: a change of the PDM
  // graph or of the session's documents (CATDocument::SessionChangeCount)
  // or of the exchange folder's files (KDNFileUtil::ExMapChangeCount) that
  // names no node, document or file; a change of a node it read (in its
  // container's table, or its attributes in place: NotePdmNodeChange); a
  // change of a session document (modified state set, file written) or of an
  // exchange-folder file whose file name is one it read, the case not
  // minded; for an answer that found no file node, any change of the PDM
  // graph. An answer that read more than can be named is dropped by every
  // change. Outside a run nothing is kept and KeptDocumentIsDirty answers 0.
  // An answer is kept only when nothing changed while it was worked out:
  // LookUpStateCount, read before, is still the same.
  struct DocumentReads {
    // File names (or paths: their last part counts) of the documents and
    // exchange-folder files read.
    CATListValCATUnicodeString FileNames;
    // Keys of the PDM nodes read.
    CATListValCATUnicodeString NodeKeys;
    // The file node was looked for and not found.
    unsigned char bNoFileNode = 0;
    // More was read than the names above tell.
    unsigned char bAnything = 0;
  };
  unsigned char KeptDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean* pbIsDirty);
  void KeepDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean bIsDirty, unsigned long ulStateCount,
                           const DocumentReads& Reads);
  static unsigned long DocumentStateCount();
  // A write into a PDM node that no look-up kept for a run reads (the
  // update's own "KdnCreateNewVersion" mark on a file node) is made while one
  // of these is open: the node changes it tells by name drop no kept answer,
  // and LookUpStateCount does not move with them. DocumentStateCount still
  // moves, for every other reader of the count; a change of any other kind
  // made meanwhile counts as ever.
  class UnreadMarkWrite {
   public:
    UnreadMarkWrite();
    ~UnreadMarkWrite();
    UnreadMarkWrite(const UnreadMarkWrite&) = delete;
    UnreadMarkWrite& operator=(const UnreadMarkWrite&) = delete;

   private:
    unsigned long m_ulNamedBefore;
  };
  // DocumentStateCount less the changes of unread marks: the count the kept
  // look-ups (the documents to be sent, the corresponding nodes, the
  // grouping walk's answers) are kept under.
  static unsigned long LookUpStateCount();
  // The attributes of the node of that key changed in place (its element,
  // a string attribute, a KdnInfo entry); the node model tells.
  static void NotePdmNodeChange(const CATUnicodeString& usNodeKey);
  // A file of the exchange folder changed through this system's services:
  // the file of that name (the last part of the path), or any file
  // (KDNFileUtil::NoteExMapChange tells).
  static void NoteFileChange(const CATUnicodeString& usPath);
  static void NoteAnyFileChange();
  // The PDM nodes that correspond to a product (KDNILinkToKdn::
  // CorrespondingPdmNodesExist), kept for the run per product object and per
  // half: 0 the product-structure node (bExists, spFirst the relation
  // accepted, spSecond the PDM part object), 1 the node of the CATIA file
  // (bExists, spFirst). An answer is given again while LookUpStateCount is
  // the same and the session switches it read (uiSwitches, the caller's own
  // encoding) are the same; it is kept only when nothing of that changed
  // while it was worked out and no look-up on the way found a link without
  // its node (a node that enters its container later moves no count).
  struct CorrespondingNodes {
    unsigned char bExists = 0;
    CATBaseUnknown_var spFirst;
    CATBaseUnknown_var spSecond;
  };
  unsigned char KeptCorrespondingNodes(const CATBaseUnknown_var& spProduct, int iHalf, unsigned int uiSwitches,
                                       CorrespondingNodes* pNodes);
  void KeepCorrespondingNodes(const CATBaseUnknown_var& spProduct, int iHalf, unsigned int uiSwitches,
                              unsigned long ulStateCount, unsigned long ulLinksWithoutNode,
                              const CorrespondingNodes& Nodes);
  // The look-ups so far that found a link whose PDM node is not in the
  // container: an equal count means none did in between.
  static unsigned long LinksWithoutNodeCount();

  // Whether a link is registered for the key (its PDM node is not looked
  // at). For callers that only ask whether the look-up above can find
  // anything: a missing link raises no error here.
  unsigned char HasPdmFileLinkForPartNumber(const CATUnicodeString& usPartNumber);
  unsigned char HasPdmPartLinkForPartNumber(const CATUnicodeString& usPartNumber);
  unsigned char HasPdmRelationLinkForInstance(const CATUnicodeString& usParentPartNumber,
                                              const CATUnicodeString& usChildInstanceName);
  // Whether anything of CATIA (a part number, file or PDM object name, an
  // instance) is linked to the PDM key.
  unsigned char PdmKeyIsLinked(const CATUnicodeString& usPdmKey);

  // The file of a part number, else of the file name (with the extension
  // unless it has it). With independent file names a file found by name
  // whose part number at load differs fails (a plain failure, no node).
  HRESULT GetPdmFile(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPartNumber,
                     const CATUnicodeString& usFileName, const CATUnicodeString& usFileExtension,
                     KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo);
  // The file of a product: its node type and file name, the part number of
  // its reference (an instance reporting another one adds the ghost-link
  // warning to the information list).
  HRESULT GetPdmFile(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATIProduct_var& spIProduct,
                     KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo,
                     unsigned char bTrace = 1);
  // The file of the editor's document, through its PDM object name.
  HRESULT GetFileFromEditorItf(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATIEditor_var& spIEditorOnCatDoc,
                               KDNIPdmNode_var* pspIPdmNodeOnFile);
  // The part of the editor's document.
  HRESULT GetPartFromEditorItf(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATIEditor_var& spIEditorOnCatDoc,
                               KDNIPdmNode_var* pspIPdmNodeOnPart);
  // The part of a file, through the PDM object name of the file name.
  HRESULT GetPartFromFileName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileName,
                              KDNIPdmNode_var* pspIPdmNodeOnPart);

  // ---- following renames and saves ----
  // Links (node given) or unlinks (node null) the PDM object name of the
  // document's file to the part and to the file.
  HRESULT UpdateCatDocToPdmObjLinks(const CATDocument* pDocument, const KDNIPdmNode_var& spIPdmNodeOnPart,
                                    const KDNIPdmNode_var& spIPdmNodeOnFile);

  // The product node's part number (and, with independent file names, its
  // document's file name) to the part and the file (file node null: those
  // file links go), then the document's PDM object name.
  HRESULT UpdatePsnNodeToPdmObjLinks(const CATIProduct_var& spIProductOnPsnNode,
                                     const KDNIPdmNode_var& spIPdmNodeOnPart, const KDNIPdmNode_var& spIPdmNodeOnFile);

  // ---- removing links ----
  HRESULT RemoveInstanceInfoToRelLink(const CATUnicodeString& usInstanceInfo, const CATBoolean& bTraceIfAbsent);
  // Every link to the node's key goes; for an object node the reference
  // flags of its CATIA part number are reset.
  HRESULT RemovePdmNodeData(const KDNIPdmNode_var& spIPdmNode);
  // The link of a part number to its CATIA file object (a part number the
  // product no longer has).
  HRESULT RemovePartNumberToFileLink(const CATUnicodeString& usPartNumber, const CATUnicodeString& usContext,
                                     const CATBoolean& bTraceIfAbsent, KDNSpecialLinkInfo SpecialLinkInfo);
  // Removes the links to every PDM key recorded while the root part number
  // was being loaded, sparing the keys whose documents are open (and the
  // relations below their part numbers, whatever the recording order).
  // pRemoved (may be null) is emptied first and then holds what was taken
  // away, the root's list of keys included.
  HRESULT RemoveLinksForRootPartNumber(const CATUnicodeString& usRootPartNumber,
                                       KDNRemovedRootLinks* pRemoved = nullptr);
  // Gives back what a root's clean-up took away (pRemoved is emptied): each
  // link whose CATIA-side key (or instance info) has none now, with its
  // index entry; an instance info back at its place in its parent's child
  // list, and that list's mark of the current load as it was; the keys
  // recorded under the root before, ahead of those recorded since. A key
  // registered anew since the clean-up keeps its new link: that one is the
  // later registration. Nothing held: S_OK, nothing done.
  HRESULT PutBackRemovedRootLinks(KDNRemovedRootLinks* pRemoved);
  // Moves every link of the superseded key to the superseding node; for a
  // CATIA file node also its CATIA attributes, part number and file name.
  HRESULT ReplacePdmItem(const KDNIPdmNode_var& spIPdmNodeSuperseding, const CATUnicodeString& usSupersededKey,
                         const CATIProduct_var& spIProduct);

  // ---- per-node attributes ----
  // Reference attributes under a key text (a part number).
  HRESULT GetPsnNodeRefAttr(const CATUnicodeString& usPartNumber, const CATUnicodeString& usName,
                            CATUnicodeString* pusAttrValue, const unsigned char& bPersistent);
  // Reference attributes of the product's link part number.
  HRESULT GetPsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                            CATUnicodeString* pusAttrValue, const unsigned char& bLoadDocument,
                            const unsigned char& bPersistent);
  HRESULT SetPsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                            const CATUnicodeString& usValue, const unsigned char& bLoadDocument,
                            const unsigned char& bPersistent);
  // Removes the reference attribute of the product's link part number (none
  // stored: nothing to do).
  HRESULT RemovePsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                               const unsigned char& bLoadDocument, const unsigned char& bPersistent);
  // CATIA attributes of a node key: one name (the set is made on the first
  // write; a read never makes one).
  HRESULT SetCatiaAttr(const CATUnicodeString& usNodeKey, const CATUnicodeString& usName,
                       const CATUnicodeString& usValue);
  HRESULT GetCatiaAttr(const CATUnicodeString& usNodeKey, const CATUnicodeString& usName, CATUnicodeString* pusValue);
  // The key's set of CATIA attributes, made empty when the key has none. The
  // registry keeps it: the pointer is valid until the table is emptied
  // (CleanAllHashtables), so holders use it at once and keep nothing.
  HRESULT GetCatiaAttributesNvSetPtr(const CATUnicodeString& usNodeKey,
                                     KDNHashTableNvSetValue** ppCatiaAttributesNvSet);
  HRESULT GetOriginatesFrom(const CATUnicodeString& usDrwFileName, CATUnicodeString* pusPlmIdOnOriginatedCad);
  HRESULT SetOriginatesFrom(const CATUnicodeString& usDrwFileName, const CATUnicodeString& usPlmIdOnOriginatedCad);
  // Instance attributes of an instance given by its three strings (callers
  // may pass the instance name twice).
  HRESULT SetPsnNodeInstAttr(const CATUnicodeString& usParentPartNumber, const CATUnicodeString& usInstanceName,
                             const CATUnicodeString& usSecondInstanceName, const CATUnicodeString& usName,
                             const CATUnicodeString& usValue, const unsigned char& bPersistent);
  HRESULT GetInstAttr(const CATUnicodeString& usInstanceInfo, const CATUnicodeString& usName,
                      CATUnicodeString* pusAttrValue, unsigned char bTryAlternative,
                      CATUnicodeString usParentPartNumber, CATUnicodeString usSecondInstanceName,
                      const unsigned char& bPersistent);

  // ---- update and synchronisation flags ----
  HRESULT SetIgnoreAtUpdateInst(const CATUnicodeString& usParentPartNumber, const CATUnicodeString& usInstanceName,
                                const CATUnicodeString& usSecondInstanceName, const unsigned char& bValue);
  HRESULT GetIgnoreAtUpdateInst(const CATIProduct_var& spIProduct, unsigned char* pbIgnoreAtUpdate);
  HRESULT SetIgnoreAtUpdateInst(const CATIProduct_var& spIProduct, const unsigned char& bValue);
  HRESULT GetIgnoreAtUpdateRef(const CATIProduct_var& spIProduct, unsigned char* pbIgnoreAtUpdate,
                               unsigned char bLoadDocument, unsigned char bTrace);
  HRESULT SetIgnoreAtUpdateRef(const CATIProduct_var& spIProduct, unsigned char bValue, unsigned char bLoadDocument,
                               unsigned char bTrace);
  // SetIgnoreAtUpdateRef without trace, for the reference whose link part
  // number (KDNILinkToKdn::GetCatiaPartNumberForLink) was read already.
  HRESULT SetIgnoreAtUpdateRefOfPartNumber(const CATUnicodeString& usLinkPartNumber, unsigned char bValue);
  HRESULT GetNewInUpdate(const CATUnicodeString& usPartNumber, unsigned char* pbNewInUpdate);
  HRESULT SetNewInUpdate(const CATUnicodeString& usPartNumber, unsigned char bValue);
  HRESULT GetNewInUpdate(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbNewInUpdate);
  HRESULT SetNewInUpdate(const KDNIPdmNode_var& spIPdmNode, unsigned char bValue);
  HRESULT SetSyncIsNecessary(const KDNIPdmObjNode_var& spIPdmObjNode, KDNSyncReason SyncReasons);
  HRESULT GetSyncIsNecessary(const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char* pbSyncIsNecessary,
                             unsigned int* pSyncReasons);
  unsigned char HasPartToFileRelToDelete(const CATUnicodeString& usPdmKey);
  HRESULT RemovePartToFileRelToDeleteEntry(const CATUnicodeString& usPdmKey, const CATBoolean& bReportMissing);

  // ---- flags of products ----
  HRESULT GetPdmNodeType(const CATIProduct_var& spIProduct, CATUnicodeString* pusPdmNodeType,
                         const unsigned char& bLoadDocument);
  HRESULT SetPdmNodeType(const CATIProduct_var& spIProduct, const CATUnicodeString& usPdmNodeType,
                         const unsigned char& bLoadDocument);
  HRESULT GetIsTempNode(const CATIProduct_var& spIProduct, unsigned char* pbIsTempNode,
                        const unsigned char& bLoadDocument);
  HRESULT SetIsTempNode(const CATIProduct_var& spIProduct, const unsigned char& bValue,
                        const unsigned char& bLoadDocument);
  HRESULT GetCreatedAtLoad(const CATIProduct_var& spIProduct, unsigned char* pbCreatedAtLoad);
  HRESULT SetCreatedAtLoad(const CATIProduct_var& spIProduct, const unsigned char& bValue);
  HRESULT GetProcessOnlyDirectChildNodes(const CATIProduct_var& spIProduct, unsigned char* pbValue);
  HRESULT SetProcessOnlyDirectChildNodes(const CATIProduct_var& spIProduct, unsigned char bValue);
  HRESULT GetWriteInstanceNameAtUpdate(const CATIProduct_var& spIProduct, unsigned char* pbWriteInstanceNameAtUpdate);
  HRESULT SetWriteInstanceNameAtUpdate(const CATIProduct_var& spIProduct, const unsigned char& bValue);
  HRESULT SetWriteInstanceNameAtUpdate(const CATUnicodeString& usParentPartNumber,
                                       const CATUnicodeString& usInstanceName,
                                       const CATUnicodeString& usSecondInstanceName, const unsigned char& bValue);
  HRESULT SetSyncIsNecessary(const CATIProduct_var& spIProduct, KDNSyncReason SyncReasons,
                             unsigned char bForceLoadingIfNecessary);
  HRESULT GetSyncIsNecessary(const CATIProduct_var& spIProduct, unsigned char* pbSyncIsNecessary,
                             unsigned int* pSyncReasons);
  // The same for the part number for link a caller has already read.
  HRESULT GetSyncIsNecessary(const CATUnicodeString& usPartNumber, unsigned char* pbSyncIsNecessary,
                             unsigned int* pSyncReasons);
  // A product whose CATIA file's PDM node is a 2D CATProduct is one whatever
  // is stored.
  HRESULT GetIs2DCatProduct(const CATIProduct_var& spIProduct, unsigned char* pbIs2DCatProduct);
  HRESULT SetIs2DCatProduct(const CATIProduct_var& spIProduct, unsigned char bValue);
  HRESULT Get2DCatProdChildWasBomNode(const CATIProduct_var& spIProduct, unsigned char* pbIsSet,
                                      unsigned char* pbWasBomNode);
  HRESULT Set2DCatProdChildWasBomNode(const CATIProduct_var& spIProduct, unsigned char bValue);
  HRESULT Unset2DCatProdChildWasBomNode(const CATIProduct_var& spIProduct);
  // Nothing stored: a plain failure, the flag as passed in.
  HRESULT GetPsnReferenceIsAuxFile(const CATIProduct_var& spIProduct, unsigned char* pbPsnReferenceIsAuxFile,
                                   CATUnicodeString* pusAdditionalPdmPartType, unsigned char bTrace);
  HRESULT SetPsnReferenceIsAuxFile(const CATIProduct_var& spIProduct, unsigned char bValue,
                                   const CATUnicodeString& usAdditionalPdmPartType, unsigned char bTrace);
  // Forgets the mark and its part type: afterwards nothing is stored.
  HRESULT UnsetPsnReferenceIsAuxFile(const CATIProduct_var& spIProduct);
  HRESULT GetCatiaFileIsRvqArchiveRoot(const CATIProduct_var& spIProduct, unsigned char* pbPsnReferenceIsRvqArchiveRoot,
                                       CATUnicodeString* pusArchiveFileName);
  // Also marks the product's own file and, for a true value, the files of
  // every product below it as content of the archive.
  HRESULT SetCatiaFileIsRvqArchiveRoot(const CATIProduct_var& spIProduct, const unsigned char& bValue,
                                       const CATUnicodeString& usArchiveFileName);
  HRESULT GetCatiaFileIsRvqArchiveContent(const CATIProduct_var& spIProduct,
                                          unsigned char* pbPsnReferenceIsRvqArchiveContent,
                                          CATUnicodeString* pusArchiveFileName);
  HRESULT SetCatiaFileIsRvqArchiveContent(const CATIProduct_var& spIProduct, const unsigned char& bValue,
                                          const CATUnicodeString& usArchiveFileName);

  // ---- load-time child records ----
  // An info that is empty or holds "|" would be read back otherwise and is
  // refused with the assertion error; nothing is stored then.
  HRESULT SetChildInstanceInfosAtLoad(const CATUnicodeString& usPartNumber,
                                      const CATListValCATUnicodeString& InstanceInfos, unsigned char bBom);
  HRESULT GetChildInstanceInfosAtLoad(const CATUnicodeString& usPartNumber, CATListValCATUnicodeString* pInstanceInfos,
                                      unsigned char bBom, CATHashTabKDNHashTableStringValue* pInstanceInfoHt);
  // Marks are kept in the temporary set, where SetChildInstanceInfosAtLoad
  // writes them: valid until the end of the current load.
  HRESULT ChildInstanceNamesAreProcessed(const CATUnicodeString& usPartNumber, unsigned char* pbProcessed,
                                         unsigned char bBom);
  HRESULT SetNonBomRefChildPartNumbersAtLoad(const CATUnicodeString& usPartNumber,
                                             const CATListValCATUnicodeString& PartNumbers);
  HRESULT GetNonBomRefChildPartNumbersAtLoad(const CATUnicodeString& usPartNumber,
                                             CATListValCATUnicodeString* pPartNumbers);
  HRESULT SetPartNumberIsProcessed(const CATUnicodeString& usPartNumber, const unsigned char& bValue);
  HRESULT GetPartNumberIsProcessed(const CATUnicodeString& usPartNumber, unsigned char* pbPartNumberIsProcessed);

  // ---- archives and files at load (part-number and file-name forms) ----
  HRESULT GetCatiaFileIsRvqArchiveRoot(const CATUnicodeString& usPartNumber,
                                       unsigned char* pbPsnReferenceIsRvqArchiveRoot,
                                       CATUnicodeString* pusArchiveFileName);
  HRESULT SetCatiaFileIsRvqArchiveRoot(const CATUnicodeString& usPartNumber, const unsigned char& bValue,
                                       const CATUnicodeString& usArchiveFileName);
  HRESULT RemoveCatiaFileIsRvqArchiveRoot(const CATUnicodeString& usPartNumber);
  // Nothing stored: the flag stays as passed in (nothing is written).
  HRESULT GetCatiaFileIsRvqArchiveContent(const CATUnicodeString& usFileName,
                                          unsigned char* pbPsnReferenceIsRvqArchiveContent,
                                          CATUnicodeString* pusArchiveFileName);
  HRESULT SetCatiaFileIsRvqArchiveContent(const CATUnicodeString& usFileName, const unsigned char& bValue,
                                          const CATUnicodeString& usArchiveFileName);
  HRESULT GetPdmFileNameAtLoad(const CATUnicodeString& usPdmPartNumber, CATUnicodeString* pusPdmFileName);
  HRESULT SetPdmFileNameAtLoad(const CATUnicodeString& usPdmPartNumber, const CATUnicodeString& usPdmFileName);

  // ---- temporary CATProducts and verified part numbers ----
  HRESULT AddChildPsnNodesForTempCatProd(const CATUnicodeString& usPartNumber,
                                         const CATListValCATBaseUnknown_var& ChildNodes);
  HRESULT GetChildrenForTempCatProd(const CATUnicodeString& usPartNumber, CATListValCATBaseUnknown_var* pChildNodes,
                                    const unsigned char& bTrace);
  HRESULT GetTempCatProdPartNumbers(unsigned char* pbHasTempCatProdNodes, CATListValCATUnicodeString* pPartNumbers);
  HRESULT RemoveTempCatProductEntry(const CATUnicodeString& usPartNumber, const unsigned char& bTrace);
  HRESULT AddTempProdToParentLink(const CATUnicodeString& usPartNumber, const CATUnicodeString& usParentPartNumber);
  HRESULT GetTempProdLinkForPartNumber(const CATUnicodeString& usPartNumber, CATUnicodeString* pusParentPartNumber);
  HRESULT RemoveTempProdToParentLink(const CATUnicodeString& usPartNumber, const unsigned char& bTrace);
  HRESULT AddVerifiedPsnPartnumberById(const CATUnicodeString& usPdmKey);
  unsigned char IsPartnumberVerifiedById(const CATUnicodeString& usPdmKey);

 private:
  friend class KDNLoadManagerTestAccess;
  friend class KDNLoadManagerTables;
  struct NoSetting {};
  // An empty registry that reads no setting (the staging area of a restore).
  explicit KDNLoadManager(NoSetting);
  KDNLoadManager(const KDNLoadManager&) = delete;
  KDNLoadManager& operator=(const KDNLoadManager&) = delete;
  void SwapContent(KDNLoadManager& ioOther);
  // The element of a saved table: the member name without "m_" and
  // "HashTable".
  static CATUnicodeString BuildTagNameForHt(const char* pcMemberName);
  // Loads the one table element usTagName, a direct child of the element
  // "ht", into the (empty) table.
  HRESULT LoadHashTableFromXml(const CATIDOMElement_var& spIDOMElementOnHt, CATHashTabKDNHashTableValue* pTable,
                               const CATUnicodeString& usTagName);

  // Links and the index.
  HRESULT UpdateLink(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey,
                     const CATUnicodeString& usContext, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT RemoveLink(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usContext,
                     const CATBoolean& bTraceIfAbsent, KDNSpecialLinkInfo SpecialLinkInfo);
  // The setters of one link kind each: the part links take no context and no
  // special link info.
  HRESULT UpdatePartNumberToPartLink(const CATUnicodeString& usPartNumber, const CATUnicodeString& usPdmPartKey);
  HRESULT UpdatePdmObjNameToPartLink(const CATUnicodeString& usPdmObjName, const CATUnicodeString& usPdmPartKey);
  HRESULT UpdatePartNumberToFileLink(const CATUnicodeString& usPartNumber, const CATUnicodeString& usPdmFileKey,
                                     const CATUnicodeString& usContext, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT UpdateFileNameToFileLink(const CATUnicodeString& usFileName, const CATUnicodeString& usPdmFileKey,
                                   const CATUnicodeString& usContext, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT UpdatePdmObjNameToFileLink(const CATUnicodeString& usPdmObjName, const CATUnicodeString& usPdmFileKey,
                                     const CATUnicodeString& usContext, KDNSpecialLinkInfo SpecialLinkInfo);
  // The removers of one link kind each.
  HRESULT RemovePartNumberToPartLink(const CATUnicodeString& usPartNumber, const CATBoolean& bTraceIfAbsent);
  HRESULT RemovePdmObjNameToPartLink(const CATUnicodeString& usPdmObjName, const CATBoolean& bTraceIfAbsent);
  HRESULT RemovePdmObjNameToFileLink(const CATUnicodeString& usPdmObjName, const CATUnicodeString& usContext,
                                     const CATBoolean& bTraceIfAbsent, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT RemoveFileNameToFileLink(const CATUnicodeString& usFileName, const CATUnicodeString& usContext,
                                   const CATBoolean& bTraceIfAbsent, KDNSpecialLinkInfo SpecialLinkInfo);
  HRESULT UpdateInstanceInfoToRelLink(const CATUnicodeString& usInstanceInfo,
                                      const CATUnicodeString& usSecondInstanceInfo, unsigned char bRemoveSecond,
                                      const CATUnicodeString& usPdmRelKey);
  HRESULT UpdateInstanceInfoToRelLink(const CATIProduct_var& spIProductOnInstance, const CATUnicodeString& usPdmRelKey);
  // Whether the link of that kind and key leads to usPdmKey, its index entry
  // included (a link registered again as it stands changes nothing).
  bool LinkStandsAs(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey);
  // The same for an instance's relation link and the relation's instances.
  bool InstanceLinkStandsAs(const CATUnicodeString& usInstanceInfo, const CATUnicodeString& usPdmRelKey);
  bool InstanceLinkExists(const CATUnicodeString& usInstanceInfo);
  HRESULT RecordForPartNumberBeingLoaded(const CATUnicodeString& usPdmKey);
  HRESULT RecordLinkForRoot(const CATUnicodeString& usRootPartNumber, const CATUnicodeString& usPdmKey);
  CATHashTabKDNHashTableStringValue* LinkTable(int iKind);
  // The PDM-key index: per part or file key its set of link names, per
  // relation key its list of instance infos.
  HRESULT SetPdmKeyAttr(const CATUnicodeString& usPdmKey, const CATUnicodeString& usName,
                        const CATUnicodeString& usValue);
  HRESULT RemovePdmKeyAttr(const CATUnicodeString& usPdmKey, const CATUnicodeString& usName);
  HRESULT GetPdmKeyAttrNvSetPtr(const CATUnicodeString& usPdmKey, KDNHashTableNvSetValue** ppPdmKeyAttributesNvSet);
  HRESULT RemovePdmKeyAttrNvSetPtr(const CATUnicodeString& usPdmKey);
  HRESULT GetPdmKeyStringListAttrPtr(const CATUnicodeString& usPdmKey,
                                     CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists,
                                     KDNHashTableStringListValue** ppPdmKeyStringListAttr, unsigned char bCreate);
  HRESULT AddPdmKeyValueToList(const CATUnicodeString& usPdmKey, const CATUnicodeString& usValue,
                               CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists);
  HRESULT RemovePdmKeyValueFromList(const CATUnicodeString& usPdmKey, const CATUnicodeString& usValue,
                                    CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists);
  HRESULT MoveValueToNewPdmKey(const CATUnicodeString& usValue, const CATUnicodeString& usOldPdmKey,
                               const CATUnicodeString& usNewPdmKey,
                               CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists);
  void TraceFileLink(const KDNDebugUtil& iScope, const CATUnicodeString& usContext,
                     const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey);
  void AppendToRelationList(const CATUnicodeString& usPdmRelKey, const CATUnicodeString& usInstanceInfo);
  // The removals below note what they take away in pRemoved when it is
  // given (a root's clean-up that may be given back).
  HRESULT ApplyDrawingRule(const CATUnicodeString& usPdmObjName, KDNRemovedRootLinks* pRemoved = nullptr);
  static int XLargeSize();
  HRESULT RemoveAllLinksToPdmKey(const CATUnicodeString& usPdmNodeKey, const CATUnicodeString& usSupersedingKey,
                                 KDNRemovedRootLinks* pRemoved = nullptr);
  HRESULT RemoveInstance(CATUnicodeString usInstanceInfo, CATUnicodeString usParentPartNumber, CATBoolean bBom,
                         KDNRemovedRootLinks* pRemoved = nullptr);
  // An index entry for a link given back (the root being loaded does not
  // learn of the key: the root's own list is given back as it was).
  HRESULT AddIndexEntryOnly(const CATUnicodeString& usPdmKey, int iKind, const CATUnicodeString& usCatiaKey);
  void RebuildIndexes();
  HRESULT PdmNodeOfLink(CATHashTabKDNHashTableStringValue* pTable, const CATUnicodeString& usCatiaKey,
                        unsigned char bCountMiss, unsigned char* pbLinkExists, unsigned char* pbNodeExists,
                        KDNIPdmNode_var* pspIPdmNode);
  unsigned char LinkIsRegistered(CATHashTabKDNHashTableStringValue* pTable, const CATUnicodeString& usCatiaKey);

  // Look-ups kept for a run (KDNLoadManagerRun.cpp).
  struct LookUpMemo;
  // The kept look-ups, emptied first when something changed since they were
  // kept; null outside a run.
  LookUpMemo* KeptLookUps();
  // Every change of what the kept look-ups read calls this.
  static void NoteChange();
  // A look-up found a link whose PDM node is not in the container.
  static void NoteLinkWithoutNode();
  // A change of the named thing (a file or node name of the kept document
  // answers, KDNLoadManagerRun.cpp) while look-ups are kept.
  static void NoteNamedChange(const std::u16string& usName);
  void DropLookUps();
  HRESULT FileForPartNumber(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPartNumber,
                            KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo);
  // PdmNodeOfLink of an instance info's relation, kept for a run.
  HRESULT RelationNodeOfLink(const CATUnicodeString& usInstanceInfo, unsigned char* pbLinkExists,
                             unsigned char* pbNodeExists, KDNIPdmNode_var* pspIPdmNode);
  // GetIgnoreAtUpdateInst kept for a run per instance object: besides the
  // changes that drop the other kept look-ups, any change of a product
  // structure drops it (CATIProduct::StructureChangeCount: an instance
  // renamed or moved under another father, a part number changed, a
  // document entered into or taken out of the session); a document merely
  // marked modified or saved does not.
  unsigned char KeptIgnoreAtUpdateInst(const CATBaseUnknown_var& spProduct, unsigned char* pbIgnore);
  void KeepIgnoreAtUpdateInst(const CATBaseUnknown_var& spProduct, unsigned char bIgnore);
  HRESULT SyncIsNecessaryOfPartNumber(const CATUnicodeString& usPartNumber, unsigned char* pbSyncIsNecessary,
                                      unsigned int* pSyncReasons, unsigned char* pbReasonsRead);

  // Attribute store.
  HRESULT SetNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                    const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // SetNvAttr with the key's set looked up already: pSet the set found under
  // usKey, or null when the key has none (a new set is made). A value that
  // cannot be set fails naming pcSetStep.
  HRESULT SetNvAttrInSet(CATHashTabKDNHashTableNvSetValue* pTable, KDNHashTableNvSetValue* pSet,
                         const CATUnicodeString& usKey, const CATUnicodeString& usName,
                         const CATUnicodeString& usValue, const char* pcSetStep = "pNvSetAttr->SetValue");
  // Two values of one key, the key's set looked up once: the first value as
  // SetNvAttr sets it (its failure is returned and the second is not set),
  // the second's result in *phrSecond.
  HRESULT SetNvAttrPair(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                        const CATUnicodeString& usName1, const CATUnicodeString& usValue1,
                        const CATUnicodeString& usName2, const CATUnicodeString& usValue2, HRESULT* phrSecond);
  HRESULT GetNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                    const CATUnicodeString& usName, CATUnicodeString* pusAttrValue);
  // GetNvAttr for the registry's own "nothing stored" answers: a plain
  // failure, no error object; pbKeyFound tells whether the key has a set.
  HRESULT FindNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                     const CATUnicodeString& usName, CATUnicodeString* pusValue, unsigned char* pbKeyFound = nullptr);
  HRESULT RemoveNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                       const CATUnicodeString& usName);
  // GetPsnNodeRefAttr for the registry's own callers that take a value not
  // stored as an answer: that is a plain failure without an error object; a
  // part number that cannot be read fails as there.
  HRESULT FindPsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                             CATUnicodeString* pusAttrValue, unsigned char bLoadDocument, unsigned char bPersistent);
  // The same for GetInstAttr.
  HRESULT FindInstAttr(const CATUnicodeString& usInstanceInfo, const CATUnicodeString& usName,
                       CATUnicodeString* pusAttrValue, unsigned char bTryAlternative,
                       const CATUnicodeString& usParentPartNumber, const CATUnicodeString& usSecondInstanceName,
                       unsigned char bPersistent);
  CATHashTabKDNHashTableNvSetValue* RefTable(unsigned char bPersistent);
  CATHashTabKDNHashTableNvSetValue* InstTable(unsigned char bPersistent);
  CATHashTabKDNHashTableNvSetValue* FileTable(unsigned char bPersistent);
  HRESULT SetPsnNodeRefAttr(const CATUnicodeString& usPartNumber, const CATUnicodeString& usName,
                            const CATUnicodeString& usValue, unsigned char bPersistent);
  // The name taken out of the reference set of the key; S_OK also when the
  // key has no set or the set no such name.
  HRESULT RemovePsnNodeRefAttr(const CATUnicodeString& usPartNumber, const CATUnicodeString& usName,
                               unsigned char bPersistent);
  HRESULT GetFileNameAttr(const CATUnicodeString& usFileName, const CATUnicodeString& usName,
                          CATUnicodeString* pusAttrValue, unsigned char bPersistent);
  HRESULT SetFileNameAttr(const CATUnicodeString& usFileName, const CATUnicodeString& usName,
                          const CATUnicodeString& usValue, unsigned char bPersistent);
  HRESULT SetSyncIsNecessary(const CATUnicodeString& usPartNumber, KDNSyncReason SyncReasons);
  HRESULT LinkPartNumberOfProduct(const CATIProduct_var& spIProduct, unsigned char bLoadDocument,
                                  CATUnicodeString* pusPartNumber);
  HRESULT GetPsnNodeInstAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                             CATUnicodeString* pusAttrValue, const unsigned char& bPersistent);
  HRESULT SetPsnNodeInstAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                             const CATUnicodeString& usValue, const unsigned char& bPersistent);
  HRESULT RemoveOldParentNumberInstanceInfos(const CATUnicodeString& usInstanceInfo,
                                             const CATUnicodeString& usPdmRelKey);

  // Members, in declaration order.
  CATHashTabKDNHashTableStringValue m_PartNumberToPdmPartHashTable;
  CATHashTabKDNHashTableStringValue m_InstanceInfoToPdmRelHashTable;
  CATHashTabKDNHashTableStringValue m_PdmObjNameToPdmFileHashTable;
  CATHashTabKDNHashTableStringValue m_PdmObjNameToPdmPartHashTable;
  CATHashTabKDNHashTableStringValue m_PartNumberToPdmFileHashTable;
  CATHashTabKDNHashTableStringValue m_FileNameToPdmFileHashTable;
  CATHashTabKDNHashTableStringValue m_PdmObjNameToPdmFileHashTable_2DCatProd;
  CATHashTabKDNHashTableStringValue m_PartNumberToPdmFileHashTable_2DCatProd;
  CATHashTabKDNHashTableStringValue m_FileNameToPdmFileHashTable_2DCatProd;
  CATHashTabKDNHashTableNvSetValue m_PersRefAttrNvSetHashTable;
  CATHashTabKDNHashTableNvSetValue m_PersInstAttrNvSetHashTable;
  CATHashTabKDNHashTableNvSetValue m_PersFileAttrNvSetHashTable;
  CATHashTabKDNHashTableNvSetValue m_TempRefAttrNvSetHashTable;
  CATHashTabKDNHashTableNvSetValue m_TempInstAttrNvSetHashTable;
  CATHashTabKDNHashTableNvSetValue m_TempFileAttrNvSetHashTable;
  CATHashTabKDNHashTableNvSetValue m_CatiaAttrNvSetHashTable;
  // PDM key -> {link kind ":" CATIA-side key -> CATIA-side key}; not saved.
  CATHashTabKDNHashTableNvSetValue m_PdmKeyAttrNvSetHashTable;
  CATHashTabKDNHashTableStringListValue m_PdmRelKeyToInstanceInfoHashTable;
  CATHashTabKDNHashTableStringListValue m_LinksSetForPartNumberHashTable;
  CATHashTabKDNHashTableCatBaseUnknownListValue m_TemporaryCatProdChildrenHashTable;
  CATHashTabKDNHashTableStringValue m_TemporaryCatProdToRootHashTable;
  // The PDM keys of part-to-file relations to delete.
  CATSetValCATUnicodeString m_PartToFileRelToDeleteSet;
  // Filled by no operation; saved and restored empty.
  CATHashTabKDNHashTableStringValue m_SurPlusInstanceNamesForPartNumberHashTable;
  CATHashTabKDNHashTableStringValue m_VerifiedPsnPartnumberByIdHashTable;
  unsigned char m_bLogPdmUpdFileInfoInPerfLog;
  unsigned char m_bPerfLogSettingRead = 0;
  // Beside member 19: root part number -> {PDM key}, so that recording a key
  // is one look-up however long the root's list grows; not saved.
  CATHashTabKDNHashTableNvSetValue m_LinksSetForPartNumberIndex;
  // The root keys were last recorded for, with its set and its list as the
  // two tables above hold them, so that the keys of one load need no
  // look-up of their root each; forgotten by every removal, emptying or
  // swap of either table (ForgetRecordingRoot).
  CATUnicodeString m_usRecordingRoot;
  KDNHashTableNvSetValue* m_pRecordingRootIndex = nullptr;
  KDNHashTableStringListValue* m_pRecordingRootList = nullptr;
  void ForgetRecordingRoot();
  // Runs that keep look-ups, and what they kept (not saved).
  int m_iLookUpRuns = 0;
  LookUpMemo* m_pLookUps = nullptr;
};

// The load mode as text ("???" outside 0 to 10).
CATUnicodeString GetString(KDNLoadMode LoadMode);

extern KDNLoadManager g_KDNLoadManager;

#endif
