#!/usr/bin/env bash
# The demo: the stand-in Outlook (build/bin/outlook-sim) on a fresh copy of
# the built-in sample profile, with the add-in (build/lib/Corvane_2007.so)
# registered as regsvr32 would, running the newcomer's scenario
# (apps/outlook-sim/sample/demo-scenario.txt): one e-mail with [FirstName]
# in its subject and body, written to two contacts and a distribution list
# that holds another, and merged with Corvane's Quick Merge. It prints what
# Outlook did and, as they appear, the forms, message boxes and progress the
# add-in shows (run --show, on standard error), then the personalised
# messages in Sent Items and, for each message the transport wrote, its
# From, To, Subject and Date lines with their encoded words decoded. A
# failed step or an add-in that does not load fails the demo.
#
# The profile is kept afterwards (build/demo-profile unless
# CORVANE_DEMO_PROFILE names another folder): the messages as sent are the
# .eml files in its outgoing/ folder.
#
# Then the wizard demo (apps/outlook-sim/sample/wizard-demo.txt): a whole
# merge through Corvane's wizard, page by page, on two roads, each on a
# fresh sample profile of its own (the scenario's two parts, each run after
# its own init): "drafts" merges the sample's customers.csv into Drafts, in
# build/demo-wizard-drafts; "contacts" merges the Contacts folder, sends
# the messages and puts the ticked contacts in a new category, in
# build/demo-wizard-contacts (CORVANE_DEMO_PROFILE, when set, is the stem of
# both folders' names).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CORVANE_BUILD_DIR:-build}  # another build folder may be named
sim=$build/bin/outlook-sim
library=$build/lib/Corvane_2007.so
scenario=apps/outlook-sim/sample/demo-scenario.txt
wizard=apps/outlook-sim/sample/wizard-demo.txt
for f in "$sim" "$library"; do
  [ -e "$f" ] || { echo "demo: $f is not built (run ./build.sh)" >&2; exit 1; }
done

profile=${CORVANE_DEMO_PROFILE:-$build/demo-profile}
rm -rf "$profile"  # init makes the folder itself, from the sample

echo "== outlook-sim init (the sample profile)"
"$sim" --profile "$profile" init
echo "== outlook-sim register $library"
"$sim" --profile "$profile" register "$library"
echo "== outlook-sim run --show $scenario"
"$sim" --profile "$profile" run --show "$scenario"
echo "== outlook-sim ls \"Sent Items\" (the personalised messages)"
"$sim" --profile "$profile" ls "Sent Items"
echo "== outlook-sim ls Drafts (the composed e-mail stays there with its merge fields)"
"$sim" --profile "$profile" ls Drafts
echo "== the messages as sent: $profile/outgoing/*.eml"
"$sim" headers "$profile"/outgoing/*.eml

# The wizard demo: each part on a fresh sample profile.
for part in drafts contacts; do
  wizardProfile=${CORVANE_DEMO_PROFILE:-$build/demo}-wizard-$part
  rm -rf "$wizardProfile"
  echo "== the wizard demo, part $part: outlook-sim init and register on $wizardProfile"
  "$sim" --profile "$wizardProfile" init
  "$sim" --profile "$wizardProfile" register "$library"
  echo "== outlook-sim run --show --part $part $wizard"
  "$sim" --profile "$wizardProfile" run --show --part "$part" "$wizard"
done
echo "== outlook-sim ls Drafts (part drafts: the three personalised messages after Ann's e-mail)"
"$sim" --profile "${CORVANE_DEMO_PROFILE:-$build/demo}-wizard-drafts" ls Drafts
echo "== outlook-sim ls \"Sent Items\" (part contacts: one message per ticked contact with an address)"
"$sim" --profile "${CORVANE_DEMO_PROFILE:-$build/demo}-wizard-contacts" ls "Sent Items"
echo "== outlook-sim ls Contacts (part contacts: the ticked contacts in the category \"Winter 2026\")"
"$sim" --profile "${CORVANE_DEMO_PROFILE:-$build/demo}-wizard-contacts" ls Contacts
