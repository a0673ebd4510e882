// SPDX-License-Identifier: MIT
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/CsvParser.h"

#include "platform/Log.h"

namespace Dependencies::DataEntities::DataEntityGenerator {
namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r' || ch == '\n'; }

std::string Unquote(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
  return out;
}

// A quoted cell starting at `start`: its end (at a comma or the end of the line) and its text
// between the quotes; false when the text there is not a well-formed quoted cell.
bool ReadQuoted(std::string_view line, std::size_t start, std::size_t& end, std::string_view& inner) {
  std::size_t p = start;
  while (p < line.size() && IsBlank(line[p])) ++p;
  if (p >= line.size() || line[p] != '"') return false;
  std::size_t q = p + 1;
  while (q < line.size()) {
    if (line[q] != '"') {
      ++q;
    } else if (q + 1 < line.size() && line[q + 1] == '"') {
      q += 2;
    } else {
      break;
    }
  }
  if (q >= line.size()) return false;  // not closed
  std::size_t r = q + 1;
  while (r < line.size() && IsBlank(line[r])) ++r;
  if (r < line.size() && line[r] != ',') return false;
  inner = line.substr(p + 1, q - p - 1);
  end = r;
  return true;
}

}  // namespace

std::vector<std::string> CsvParser::SplitLines(std::string_view body) {
  std::vector<std::string> lines;
  for (;;) {
    const auto cut = body.find("\r\n");
    lines.emplace_back(body.substr(0, cut));
    if (cut == std::string_view::npos) break;
    body.remove_prefix(cut + 2);
  }
  return lines;
}

std::vector<std::vector<std::string>> CsvParser::ParseLines(const std::vector<std::string>& fileLines) {
  std::vector<std::vector<std::string>> result;
  if (fileLines.empty()) {
    platform::Log::Error("No lines to parse!");
    return result;
  }
  result.reserve(fileLines.size());
  for (const std::string& line : fileLines) {
    std::vector<std::string> cells;
    ParseLine(line, cells);
    result.push_back(std::move(cells));
  }
  return result;
}

std::vector<std::string>& CsvParser::ParseLine(std::string_view csvLine, std::vector<std::string>& resultList) {
  resultList.clear();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t start = pos;
    std::size_t end = 0;
    std::string_view inner;
    if (ReadQuoted(csvLine, start, end, inner)) {
      resultList.push_back(Unquote(inner));
    } else {
      std::size_t p = start;
      while (p < csvLine.size() && IsBlank(csvLine[p])) ++p;
      end = csvLine.find(',', p);
      if (end == std::string_view::npos) end = csvLine.size();
      resultList.push_back(Unquote(csvLine.substr(p, end - p)));
    }
    if (end >= csvLine.size()) {
      // A cell that reached the end of the line is followed by the empty cell at the very end.
      if (end > start) resultList.emplace_back();
      break;
    }
    pos = end + 1;  // past the comma
  }
  return resultList;
}

}  // namespace Dependencies::DataEntities::DataEntityGenerator
