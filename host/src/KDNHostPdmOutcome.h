#ifndef KDNHostPdmOutcome_h
#define KDNHostPdmOutcome_h
// What an action of the interactive session did in PDM terms, for its
// summary line: what the session holds is noted before the action and
// compared after it.
//
//   KDNHostPdmOutcome Outcome;
//   Outcome.Before();
//   ... the action, the loop until idle ...
//   std::string Text = Outcome.After();   // "SADDLE-130 checked out", "" when nothing changed
//
// Said, in this order, where it changed:
//   logged in / logged out               the session's login flag
//   NAME checked out / NAME checked in   the objects of the session's PDM
//                                        graph that became, or stopped being,
//                                        checked out by the user (another
//                                        user's lock is not the user's)
//   N products loaded (FILE)             a document newly in a window of the
//                                        layout, with the products of its tree
//   N files downloaded                   files of the exchange folder whose
//                                        download record is new or newer and
//                                        that no document of the session held
//                                        before (a saved and uploaded
//                                        document's file gets a new record too)
//   N documents created in PDM /         lines of the update dialog's job list
//   N documents updated in PDM           whose result became a success (or a
//                                        success with warnings), by operation
// Names are the ones the user reads (KDNHostSession::NodeName); at most a
// few are listed, then only counted.
//
// What the session holds is noted once per action where it can be: what
// After noted at the end of one action is what Before notes for the next,
// when nothing ran in between (Forget, when something did). The names are
// read only of the objects whose lock changed, and the exchange folder is
// read again only when this system changed its files or their record
// (KDNFileUtil::ExMapChangeCount).
//
// The time spent noting is kept for the benchmarks, which time the
// connector's own work without it (Spans).

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

class CATDocument;
class CATListValCATBaseUnknown_var;

class KDNHostPdmOutcome {
 public:
  void Before();
  std::string After();
  // Something that says no outcome ran since the last After: the next
  // Before notes the session anew.
  void Forget() { m_bKept = false; }

  // One stretch of noting the session: when it began and ended, and the
  // processor time of the thread meanwhile.
  struct Span {
    std::chrono::steady_clock::time_point start, end;
    double threadCpuMs = 0;
  };
  // The stretches since the last call (oldest first), forgotten.
  static std::vector<Span> TakeSpans();

 private:
  struct State {
    bool bLoggedIn = false;
    // PDM key -> checked out, and the place of its node in the list Now
    // read (a key met twice keeps its last node).
    struct Lock {
      bool bOut = false;
      int iNode = 0;
    };
    std::unordered_map<std::string, Lock> Locks;
    // The storage names of the documents shown in windows, with the
    // documents.
    std::unordered_map<std::string, CATDocument*> Shown;
    // Exchange-folder file -> its download record's time stamp, with the
    // folder and the change count they were read at.
    std::unordered_map<std::string, long long> Downloads;
    std::string ExMap;
    unsigned long ulExMapChanges = 0;
    bool bDownloadsRead = false;
    // Not read again: the same as the state's Now was given.
    bool bSameDownloads = false;
    // Each file name of the documents in the session, with its document (a
    // document saved under a new name keeps its object).
    std::unordered_map<std::string, const void*> OpenDocuments;
    // Succeeded lines of the update dialog's job list: created, updated.
    size_t iCreated = 0;
    size_t iUpdated = 0;
  };
  // The session now; pNodes (when given) receives the PDM nodes that Locks
  // places. The downloads are not read again when nothing changed the
  // exchange folder since pEarlier read them (bSameDownloads).
  static State Now(CATListValCATBaseUnknown_var* pNodes, const State* pEarlier);

  State m_Before;
  // Whether m_Before holds what the last After noted.
  bool m_bKept = false;
};

#endif
