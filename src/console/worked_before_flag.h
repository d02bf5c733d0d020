#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/qso_field_observer.h"
#include "framework/window.h"
#include "logbook/adif_journal.h"
#include "logbook/contest_serial.h"
#include "logbook/qso_record.h"
#include "logbook/worked_before.h"
#include "logbook/worked_before_loader.h"

class CTesselDoc;

// The worked-before flag right of the call field (static 1110 of the console
// form): empty, "DUPE 20m" in red, or "Worked 3x, last 2026-11-02 40m Mary"
// in the form's text colour. It follows the call and frequency fields, holds
// the index that the loading thread builds from the journal and the
// operator's second ADIF file, and adds each contact logged in the session.
class CWorkedBeforeFlag : public CWnd, public QsoFieldObserver {
 public:
  static constexpr UINT kControlId = 1110;
  static constexpr COLORREF kDupeColour = RGB(255, 0, 0);
  // Shown, once the index is there, for a call never worked before.
  static constexpr char kNewText[] = "New";
  // Tells the operator of files the index could not be read from, once a load.
  using Notice = std::function<void(const std::string& text)>;

  CWorkedBeforeFlag();
  ~CWorkedBeforeFlag() override;

  // Takes over static 1110 of `form` and follows the document's fields.
  bool AttachToForm(CTesselDoc& document, HWND form);
  // Stops following the fields (before they or the flag go).
  void DetachFromFields(CTesselDoc& document);

  // Reads the journal at `journal` and, unless `secondLog` is empty, that
  // file on the loading thread. The flag shows the last index until the new
  // one is ready.
  void Load(const std::string& journal, const std::string& secondLog);
  void SetNotice(Notice notice) { m_notice = std::move(notice); }
  // Told when what the flag says of calls may have changed: a new index, a
  // contact logged, another band in use.
  void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }
  // What the flag would show for `call` on the band in use now; nothing
  // before the first load.
  logbook::WorkedBeforeFlag LookUp(std::string_view call) const;

  // A contact just logged counts at once; logged again as the same contact
  // (`id`), its corrected values take the place of the old ones.
  void AddLogged(std::uint64_t id, logbook::QsoTexts contact, const logbook::UtcTime& when);

  // In a contest a dupe is a contact since its start; outside one, within 48 hours.
  void SetContest(const logbook::Contest& contest);
  const logbook::Contest& Contest() const { return m_contest; }

  // The index is there (the flag shows nothing before).
  bool Ready() const { return m_index != nullptr; }
  // The index the flag looks calls up in; null before the first load.
  const logbook::WorkedBeforeIndex* Index() const { return m_index.get(); }
  // The contacts logged in this session, each once with its latest values;
  // the index holds only what the files held when they were read.
  const std::vector<logbook::WorkedContact>& SessionContacts() const { return m_sessionContacts; }
  const logbook::WorkedBeforeFlag& Shown() const { return m_flag; }
  // Draws the flag over `rect` of `dc`: the form's background, the text.
  void Draw(HDC dc, const RECT& rect);

  // QsoFieldObserver
  void OnFieldText(qso_field::FieldKind kind, const std::string& text) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLoaded();
  void Refresh();

  std::string m_call;
  std::string m_frequency;
  std::unique_ptr<logbook::WorkedBeforeIndex> m_index;
  // The session's contacts by id, counted with the index (once, where the
  // journal read holds one of them too).
  std::vector<std::pair<std::uint64_t, logbook::WorkedContact>> m_session;
  std::vector<logbook::WorkedContact> m_sessionContacts;
  logbook::WorkedBeforeFlag m_flag;
  Notice m_notice;
  logbook::Contest m_contest;
  std::function<void()> m_changed;
  std::atomic<HWND> m_notifyWindow{nullptr};  // read by the loading thread
  logbook::WorkedBeforeLoader m_loader;       // last: its thread goes first
};
