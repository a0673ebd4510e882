// SPDX-License-Identifier: MIT
// A data table whose rows hold every kind of column the spreadsheet import can fill: values, a
// nested object, a list of values ("icon[0]") and a list of objects ("slot[2].price").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Dependencies/DataEntities/DataEntitiesTable.h"
#include "foundation/Dependencies/DataEntities/IDataEntity.h"
#include "platform/TypeOf.h"

namespace fuzz {

struct ProbeSlot {
  std::int32_t price = 0;
  std::string name;
  static void Describe(platform::ClassBuilder<ProbeSlot>& c) {
    c.Name("Fuzz.ProbeSlot", "Fuzz");
    c.Field("price", &ProbeSlot::price);
    c.Field("name", &ProbeSlot::name);
  }
};

struct ProbeRow : Dependencies::DataEntities::IDataEntity {
  bool flag = false;
  float ratio = 0.f;
  std::int32_t count = 0;
  std::string label;
  ProbeSlot reward;
  std::vector<std::string> icons;
  std::vector<ProbeSlot> slots;
  static void Describe(platform::ClassBuilder<ProbeRow>& c) {
    c.Name("Fuzz.ProbeRow", "Fuzz");
    c.Field("flag", &ProbeRow::flag);
    c.Field("ratio", &ProbeRow::ratio);
    c.Field("count", &ProbeRow::count);
    c.Field("label", &ProbeRow::label);
    c.Field("reward", &ProbeRow::reward);
    c.Field("icons", &ProbeRow::icons);
    c.Field("slots", &ProbeRow::slots);
  }
};

class ProbeTable : public Dependencies::DataEntities::DataEntitiesTable<ProbeTable, ProbeRow> {
 public:
  static ProbeTable WithOneRow() {
    ProbeTable table;
    ProbeRow row;
    row.label = "authored";
    row.icons = {"a"};
    row.slots = {ProbeSlot{5, "first"}};
    table.SetEntities({row});
    return table;
  }
  static void Describe(platform::ClassBuilder<ProbeTable>& c) {
    c.Name("Fuzz.ProbeTable", "Fuzz");
    DescribeTable(c);
  }
};

/// A CSV export of the probe table that uses every kind of column.
inline constexpr const char* kProbeExport =
    "flag,Ratio,count,label,reward.price,reward.name,icon[0],icon[1],slot[1].price,slot[0].name,notes\r\n"
    "bool,float,int,string,int,string,string,string,int,string,text\r\n"
    "TRUE,\"1,5\",42,\"say \"\"hi\"\"\",100,Money,a,b,7,first,x\r\n"
    "yes,abc,4.2,  ,,,,,,,\r\n"
    ",,,,,\r\n"
    "\r\n";

}  // namespace fuzz
