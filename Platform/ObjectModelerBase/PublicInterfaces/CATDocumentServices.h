#ifndef CATDocumentServices_h
#define CATDocumentServices_h
// Making, reading, writing and removing the session's documents.
//
// Type names. New accepts a type name ("CATPart", "CATProduct", "CATDrawing",
// "CATProcess", "catalog", "cgr", "model", and the types registered with
// CATDocumentType) or its short name ("Part", "Product", "Drawing", "Process",
// and the new-names registered); the document's type (CATIDocId::GetType) is
// always the type name, which is also its file extension.
//
// Files. Documents are read from and written to files of the stand-in's own
// format (CATDocumentType.h, README.md of this framework). Writes go to a
// temporary file in the target's folder that is renamed over the target, so a
// failed write leaves the old file as it was. Opening a Product reads the
// documents its instances link to (resolved against its folder) into the
// session, or uses the session's document of that path.
//
// Documents are handed out without an added reference (they belong to the
// session). The session comes into being with the first New or Open.
//
// ---- documents of a program's own type ----
// A type that a program registers (CATDocumentType::Register) or that New
// learns through CATIDocAlias (New("KDNDocument"): the late type
// "KDNDocument" answers "KDNDoc") is a program's own type: its documents are
// components of the late type named like the type ("KDNDoc"), whose base
// late type is "CATDocument"; before such a document is made, the libraries
// that the dictionary names for that late type are loaded, so the program's
// extensions come first. When the program's extensions offer CATIPersistent,
// the type writes and reads its own files:
//   New      makes the document, then CATInit::Init(TRUE);
//   Open     a file that is no stand-in document file and whose extension
//            names such a type: the document enters the session, then
//            CATIPersistent::Load(path, 0), then CATInit::Init(TRUE); the
//            window comes from the interactive session (CATIDocumentEdit);
//   Save     CATIPersistent::Save();
//   SaveAs   CATIPersistent::SaveAs(path, TRUE), then the storage name.
// A CATIA error thrown by one of these calls makes the service fail (an open
// leaves nothing in the session). Without persistence of its own a program's
// type is read and written in the stand-in's format, through its registered
// handler. Before any file is read, Open calls the file-open exit
// (CATIUExitIO.h); its failure ends the open.
// ---- end ----
//
// Test switches (FailNext...) make the next calls of one service fail, for
// the failure roads of the callers; Reset clears them.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATDocument;

class CATDocumentServices {
 public:
  // A new, empty document of the type (no window). Its storage name is the
  // short type name, a running number and the extension ("Part1.CATPart").
  // E_FAIL for an unknown type.
  static HRESULT New(const CATUnicodeString& iType, CATDocument*& oDocument);
  static HRESULT New(const char* iType, CATDocument*& oDocument);

  // Reads the file into the session (no window). A document of that storage
  // name already in the session is handed out as it is. E_FAIL (and null) for
  // a file that cannot be read or is not a document.
  static HRESULT Open(const CATUnicodeString& iPath, CATDocument*& oDocument, CATBoolean iBrowseOnly = FALSE);
  static HRESULT OpenDocument(const CATUnicodeString& iPath, CATDocument*& oDocument,
                              CATBoolean iBrowseOnly = FALSE);

  // Writes the document to its storage name; clears its dirty flag. Fails for
  // a document that was never saved (no folder in its storage name).
  static HRESULT Save(CATDocument& iDocument, CATBoolean iNoDirtyCheck = FALSE);
  // Writes the document to iPath, which becomes its storage name (and its
  // display name the file name). iFormat: "" or the document's type; another
  // format writes a copy and leaves the storage name as it was. Fails when
  // iPath is the storage name of another document of the session.
  static HRESULT SaveAs(CATDocument& iDocument, const CATUnicodeString& iPath,
                        const CATUnicodeString& iFormat = CATUnicodeString(), CATBoolean iNoDirtyCheck = FALSE);
  // As SaveAs with the document's own format.
  static HRESULT SaveAsNew(CATDocument& iDocument, const CATUnicodeString& iPath, CATBoolean iNoDirtyCheck = FALSE);

  // Takes the document out of the session (its windows are closed). Fails for
  // a document that is locked or used as the reference of a product of another
  // session document, and for one not in the session. iMode is accepted as the
  // callers pass it (1).
  static HRESULT Remove(CATDocument& iDocument, int iMode = 1);

  // The session document whose storage name is iName, else the first one (in
  // session order) whose file name is iName's file name. E_FAIL and null when
  // none (or no session).
  static HRESULT GetDocumentInSession(const CATUnicodeString& iName, CATDocument*& oDocument);

  // ---- test switches of the stand-in ----
  // The next iCount calls of the service fail with E_FAIL.
  static void FailNextNew(int iCount = 1);
  static void FailNextOpen(int iCount = 1);
  static void FailNextSave(int iCount = 1);  // Save, SaveAs and SaveAsNew
  static void FailNextRemove(int iCount = 1);
  // The next iCount calls of SaveAs succeed without writing anything.
  static void WriteNothingOnNextSaveAs(int iCount = 1);
  static void ResetTestSwitches();
};

#endif
