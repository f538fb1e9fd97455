/*
 * Turns an answer file into a Document in two stages: readStudentAnswer checks the size of the
 * file and loads its records into a StudentAnswer, and answerDocument lays that out as sections
 * for the task, each record and the verdict. Between the two, the caller may set the task to grade
 * against. The first stage reports failure by nullopt and a text in *why, so why must point to a
 * string. The second has no failure path and needs at least one record in fair when no task is
 * set.
 */
#include "tools/documents/answer_document.h"

#include <filesystem>

#include "platform/files/read_file.h"
#include "tools/documents/matrix_view.h"
#include "tools/record_files.h"
#include "tools/task_source.h"

namespace tools::documents {

std::optional<StudentAnswer> readStudentAnswer(const std::string& path, std::string* why) {
  const std::string shown = visibleText(path);
  RecordFile file;
  if (file.open(path, why) != RecordFile::Open::Ok) {
    *why = visibleText(*why);
    return std::nullopt;
  }
  // The bound is on the bytes: a last part of a record counts as one more.
  if (file.records() + (file.partial() ? 1 : 0) > kMaxAnswerRecords) {
    *why = visibleText(
        orv::files::faultText(path, {.kind = orv::files::FileFault::Kind::TooLarge,
                                     .bound = kMaxAnswerRecords * linalg::kRecordBytes}));
    return std::nullopt;
  }
  // Tested before partial(), so a file that holds nothing but a part of a record gets this message
  // and not the one about truncation.
  if (file.records() == 0) {
    *why = shown + " is shorter than one record";
    return std::nullopt;
  }
  if (file.partial()) {
    *why = shown + " is truncated: it ends with a part of a record";
    return std::nullopt;
  }
  StudentAnswer answer;
  answer.fileName = visibleText(std::filesystem::path(path).filename().string());
  for (std::uint64_t i = 0; i < file.records(); ++i) {
    linalg::MatrixRecord m;
    std::optional<std::uint32_t> mark;
    if (!file.read(i, m, why, &mark)) {
      *why = visibleText(*why);
      return std::nullopt;
    }
    answer.fair.push_back(m);
    // The first mark met is kept. The test is for presence, not value, so a mark of 0 also counts
    // and later records cannot replace it.
    if (!answer.expertRuns) answer.expertRuns = mark;
  }
  return answer;
}

Document answerDocument(const StudentAnswer& answer) {
  const linalg::MatrixRecord& task = answer.task ? *answer.task : answer.fair.front();
  Document doc;
  doc.title = "Работа студента: " + answer.fileName;
  doc.subtitle = lineOf(task);

  Section given;
  given.heading = answer.task ? "Задание" : "Задание (первая запись файла)";
  given.blocks.push_back(matrices({viewOf(task, {.marks = false})}));
  doc.sections.push_back(std::move(given));

  for (std::size_t i = 0; i < answer.fair.size(); ++i) {
    const linalg::MatrixRecord& m = answer.fair[i];
    Section s;
    // A file with a single record has that record labelled as the answer too, even when it also
    // stands for the task.
    s.heading = "Запись " + std::to_string(i + 1) + (i + 1 == answer.fair.size() ? " (ответ)" : "");
    const std::string line = lineOf(m);
    s.blocks.push_back(
        paragraph(line.empty() ? "(текстовая строка пуста)" : line, Block::Kind::Comment));
    s.blocks.push_back(matrices({viewOf(m, {.marks = false})}));
    doc.sections.push_back(std::move(s));
  }

  Section verdict;
  verdict.heading = "Проверка";
  const AnswerGrade grade = gradeRecords(task, answer.fair);
  if (grade.taskChanged)
    verdict.blocks.push_back(paragraph(
        "Файл ответа начинается не с задания в том виде, в каком оно было дано: такой ответ "
        "не засчитывается.",
        Block::Kind::Warning));
  if (grade.checks.empty())
    verdict.blocks.push_back(
        paragraph("Формулировка задания не требует ни одной проверки.", Block::Kind::Warning));
  for (const CheckLine& check : grade.checks) {
    const bool right = check.code == 0;
    verdict.blocks.push_back(paragraph(
        "Проверка «" + check.kind +
            (right ? "»: " : "» (код " + std::to_string(check.code) + "): ") + check.message,
        right ? Block::Kind::Success : Block::Kind::Warning));
  }
  // No mark and a mark of 0 mean different things, unknown and not used, so presence is tested
  // before the value.
  if (!answer.expertRuns) {
    verdict.blocks.push_back(
        paragraph("Пользовался ли студент экспертом, файл не сообщает (в нём нет отметки)."));
  } else if (*answer.expertRuns == 0) {
    verdict.blocks.push_back(paragraph("Эксперт не вызывался."));
  } else {
    verdict.blocks.push_back(paragraph("Студент пользовался услугами эксперта (вызовов: " +
                                           std::to_string(*answer.expertRuns) + ").",
                                       Block::Kind::Warning));
  }
  doc.sections.push_back(std::move(verdict));
  return doc;
}

}  // namespace tools::documents
