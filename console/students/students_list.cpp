/*
 * Keeps the student list and converts it to and from fixed-size records. Elements own their
 * successors through next, while current_ is a plain pointer into that chain and is null exactly
 * when the list is empty; each change to the chain must keep this true. Writing encodes the
 * elements from the head on, and reading feeds records to StudentListReader, which builds a list
 * and hands it over in finish.
 */
#include <algorithm>

#include "console/students/students.h"

namespace students {
namespace {

void putText(uint8_t* out, const std::string& text) {
  // Text beyond 20 bytes is cut, which keeps the length byte and the text within their 21-byte
  // field.
  size_t n = std::min<size_t>(text.size(), kTextMax);
  out[0] = static_cast<uint8_t>(n);
  std::copy_n(text.begin(), n, out + 1);
}

std::string getText(const uint8_t* in) {
  // The length byte comes from the file and may be up to 255; the limit keeps the read inside the
  // field.
  size_t n = std::min<size_t>(in[0], kTextMax);
  return std::string(reinterpret_cast<const char*>(in + 1), n);
}

}  // namespace

std::array<uint8_t, kRecordBytes> encodeRecord(const Student& s, bool last) {
  std::array<uint8_t, kRecordBytes> r{};
  putText(&r[0], s.name);
  putText(&r[21], s.surname);
  // The low byte goes first: 2000 is 0x07D0 and is stored as D0 07. Going through unsigned keeps
  // the bit pattern of negative years.
  uint16_t year = static_cast<uint16_t>(s.year);
  r[42] = static_cast<uint8_t>(year & 0xFF);
  r[43] = static_cast<uint8_t>(year >> 8);
  r[44] = static_cast<uint8_t>(s.number);
  r[45] = last ? 0 : 1;
  return r;
}

Student decodeRecord(const uint8_t* bytes, bool* linked) {
  Student s;
  s.name = getText(bytes);
  s.surname = getText(bytes + 21);
  s.year = static_cast<int16_t>(static_cast<uint16_t>(bytes[42] | (bytes[43] << 8)));
  s.number = static_cast<int8_t>(bytes[44]);
  *linked = (bytes[45] | bytes[46] | bytes[47] | bytes[48]) != 0;
  return s;
}

StudentList::StudentList(StudentList&& other) noexcept
    : head_(std::move(other.head_)), current_(other.current_) {
  // Moving head_ empties it, but a raw pointer is merely copied and would still point into
  // elements this list now owns.
  other.current_ = nullptr;
}

StudentList& StudentList::operator=(StudentList&& other) noexcept {
  if (this != &other) {
    clear();
    head_ = std::move(other.head_);
    current_ = other.current_;
    other.current_ = nullptr;
  }
  return *this;
}

void StudentList::clear() {
  current_ = nullptr;
  // Each step detaches the rest of the chain before the old head is destroyed, so its destructor
  // finds no successor.
  while (head_)
    head_ = std::move(head_->next);
}

std::vector<Student> StudentList::students() const {
  std::vector<Student> all;
  for (const Element* e = head_.get(); e; e = e->next.get())
    all.push_back(e->student);
  return all;
}

// Walks from the head, so it takes time proportional to the position. Gives null for the first
// element; callers check for a null current_ first, because a null argument would match the last
// element.
Element* StudentList::before(const Element* e) const {
  for (Element* p = head_.get(); p; p = p->next.get())
    if (p->next.get() == e) return p;
  return nullptr;
}

void StudentList::insertBefore(Student s) {
  auto fresh = std::make_unique<Element>();
  fresh->student = std::move(s);
  Element* raw = fresh.get();
  Element* prev = current_ ? before(current_) : nullptr;
  // The slot is the pointer that owns the current element, or head_ when that is first or the list
  // is empty, so one relinking serves all these cases.
  std::unique_ptr<Element>& slot = prev ? prev->next : head_;
  fresh->next = std::move(slot);
  slot = std::move(fresh);
  current_ = raw;
}

void StudentList::insertAfter(Student s) {
  if (!current_) return insertBefore(std::move(s));
  auto fresh = std::make_unique<Element>();
  fresh->student = std::move(s);
  fresh->next = std::move(current_->next);
  current_->next = std::move(fresh);
  current_ = current_->next.get();
}

void StudentList::removeCurrent() {
  if (!current_) return;
  Element* prev = before(current_);
  std::unique_ptr<Element>& slot = prev ? prev->next : head_;
  // Destroys the current element, so prev has to be found before this and current_ is set again
  // right after.
  slot = std::move(slot->next);
  current_ = prev ? prev : head_.get();
}

void StudentList::moveNext() {
  if (current_ && current_->next) current_ = current_->next.get();
}

void StudentList::movePrevious() {
  if (Element* prev = current_ ? before(current_) : nullptr) current_ = prev;
}

std::string StudentList::toFile() const {
  std::string bytes;
  for (const Element* e = head_.get(); e; e = e->next.get()) {
    auto r = encodeRecord(e->student, e->next == nullptr);
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return bytes;
}

void StudentListReader::add(std::string_view record) {
  bool linked = false;
  Student s = decodeRecord(reinterpret_cast<const uint8_t*>(record.data()), &linked);
  // True for the first record, so tail_ is set before it is used below. After a zero link the same
  // element is overwritten: Anna with link 0 and then Boris leaves only Boris.
  if (fresh_) {
    auto e = std::make_unique<Element>();
    Element* raw = e.get();
    (tail_ ? tail_->next : list_.head_) = std::move(e);
    tail_ = raw;
  }
  tail_->student = std::move(s);
  fresh_ = linked;
}

StudentList StudentListReader::finish() {
  // Set before the move, which carries current_ along; the reader is left empty and ready for
  // another file.
  list_.current_ = list_.head_.get();
  tail_ = nullptr;
  fresh_ = true;
  return std::move(list_);
}

StudentList StudentList::fromFile(std::string_view bytes) {
  StudentListReader reader;
  // Takes whole records only: of 167 bytes, those at 0, 49 and 98 are read, and the last 20 bytes
  // are left.
  for (size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes)
    reader.add(bytes.substr(at, kRecordBytes));
  return reader.finish();
}

}  // namespace students
