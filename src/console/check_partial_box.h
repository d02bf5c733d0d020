#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "capture/qso_field_observer.h"
#include "framework/window.h"
#include "logbook/check_partial_loader.h"
#include "logbook/check_partial_match.h"
#include "logbook/known_calls.h"

class CTesselDoc;
class CWorkedBeforeFlag;
namespace logbook {
class WorkedBeforeIndex;
}

// The check-partial list beside the call field (list box 1111 of the console
// form): the known calls holding what is typed, from the master list the
// operator chose and from the calls worked before, then the calls one
// character off it. A double-click, or Enter while the list has the focus
// (Ctrl+Down from the call field), puts the call into the call field.
//
// It sees the QSO fields' texts before handing each one on to the
// worked-before flag, whose index gives the calls worked before and the dupes.
class CCheckPartialBox : public CWnd, public QsoFieldObserver {
 public:
  static constexpr UINT kControlId = 1111;
  // Tells the operator of a master list that could not be read, once a load.
  using Notice = std::function<void(const std::string& text)>;

  CCheckPartialBox();
  ~CCheckPartialBox() override;

  // Takes over list box 1111 of `form` and follows the document's fields,
  // handing each text on to `flag`.
  bool AttachToForm(CTesselDoc& document, HWND form, CWorkedBeforeFlag& flag);

  // Reads the master list at `path` on the loading thread; the list shows the
  // last one until the new one is there. An empty path forgets it at once.
  void Load(const std::string& path);
  void SetNotice(Notice notice) { m_notice = std::move(notice); }

  // A contact just logged: its station is worked before from now on.
  void AddWorked(const std::string& call);
  // Takes the calls of a new worked-before index, or of one that grew
  // otherwise than by AddWorked, and shows the list again.
  void FollowWorkedBefore();

  // The console's keys while the call field or the list has the focus:
  // true when the key was used here.
  bool PreTranslateKey(const MSG& msg);

  // The lines shown, and the master list's calls (empty without one).
  const std::vector<logbook::CheckPartialLine>& Lines() const { return m_lines; }
  const logbook::KnownCalls& MasterCalls() const { return m_master; }

  // QsoFieldObserver
  void OnFieldText(qso_field::FieldKind kind, const std::string& text) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLoaded();
  void Refresh();
  // The calls of the worked-before index; true when they were taken anew.
  bool TakeWorkedCalls();
  void Show(std::vector<logbook::CheckPartialLine> lines);
  // The selected line's call into the call field; false when it has none.
  bool TakeSelected();
  HWND CallField() const;

  CTesselDoc* m_document = nullptr;
  CWorkedBeforeFlag* m_flag = nullptr;
  std::string m_call;
  std::string m_frequency;
  logbook::KnownCalls m_master;
  logbook::KnownCalls m_worked;
  const logbook::WorkedBeforeIndex* m_workedIndex = nullptr;  // what m_worked was taken from
  std::vector<logbook::CheckPartialLine> m_lines;
  Notice m_notice;
  std::atomic<HWND> m_notifyWindow{nullptr};  // read by the loading thread
  logbook::CheckPartialLoader m_loader;       // last: its thread goes first
};
