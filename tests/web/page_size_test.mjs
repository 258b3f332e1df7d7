// The page a phone downloads stays within its budget: 400 KB of brotli for every file of the built page.
//   node tests/web/page_size_test.mjs BUILD_WEB_DIR
import {pageSizes} from '../../app/web/page_size.mjs';

const budget = 400 * 1024;
const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node tests/web/page_size_test.mjs BUILD_WEB_DIR');
  process.exit(2);
}
const {rows, total} = pageSizes(webDir);
if (rows.length === 0) {
  console.error(`page size: ${webDir} holds no files`);
  process.exit(1);
}
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
for (const row of rows.sort((a, b) => b.brotli - a.brotli)) console.log(`  ${row.file.padEnd(28)} ${kb(row.brotli).padStart(10)}`);
console.log(`page size: ${kb(total.brotli)} brotli of a budget of ${kb(budget)}`);
if (total.brotli > budget) {
  console.error(`page size: over budget by ${kb(total.brotli - budget)}; the largest files are listed above`);
  process.exit(1);
}
